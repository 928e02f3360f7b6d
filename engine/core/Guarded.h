#pragma once

#include <string>
#include <string_view>

namespace engine {

class Component;

// Writes the exception in flight to the error log as thrown from `where`. Call only inside a catch block.
void LogCallbackFailure(std::string_view where);

// Runs one piece of game code the engine calls back (a lifecycle callback, an event handler, a tween or timed
// routine step). An exception it throws is logged with where it came from and goes no further: that one
// callback is skipped and the frame goes on, so one faulty object never ends the program.
template <class Call> bool RunGuarded(std::string_view where, Call&& call) noexcept {
    try {
        call();
        return true;
    } catch (...) {
        LogCallbackFailure(where);
        return false;
    }
}

// The same for a callback of a component: the log line names the callback and the component's object.
std::string CallbackSite(std::string_view callback, const Component& component);

template <class Call>
bool RunGuarded(std::string_view callback, const Component& component, Call&& call) noexcept {
    try {
        call();
        return true;
    } catch (...) {
        LogCallbackFailure(CallbackSite(callback, component));
        return false;
    }
}

} // namespace engine
