/*
 * Takes a behaviour through waking, enabling and disabling, and ties its coroutines to the time it
 * is enabled. The shared token _routineLifetime exists only during that time and is handed to each
 * routine as its owner, so replacing or dropping it cuts off the routines started under it.
 */
#include "engine/core/Behaviour.h"

#include "engine/async/Task.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Keeps the routine's callable (and so a lambda's captures) alive for as long as the routine runs. A routine
// that throws is logged with its object's name and ends as stopped, like one its behaviour stopped.
Task<void> RunRoutine(std::function<Task<void>()> routine, std::string site) {
    try {
        co_await routine();
    } catch (const TaskCancelled&) {
        throw;
    } catch (...) {
        LogCallbackFailure(site);
        throw TaskCancelled();
    }
}
} // namespace

void Behaviour::SetEnabled(bool value) {
    _enabled = value;
    // Only the flag is stored here; callbacks wait until the object is awake and active.
    if (!_awoken || IsPendingDestroy() || !gameObject().activeInHierarchy()) {
        return;
    }
    if (value) {
        EnterEnabled();
    } else {
        LeaveEnabled();
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return _inEnabledState;
}

void Behaviour::WakeIfNeeded() {
    if (_awoken) {
        return;
    }
    // Set before Awake runs, so a nested call cannot register the behaviour twice.
    _awoken = true;
    Application::Current().Register(*this);
    RunGuarded("Awake", *this, [this] { Awake(); });
}

void Behaviour::EnterEnabled() {
    if (_inEnabledState) {
        return;
    }
    _inEnabledState = true;
    // Made before OnEnable so that it can start coroutines; LeaveEnabled drops it before
    // OnDisable, where starting one is refused.
    _routineLifetime = std::make_shared<char>();
    RunGuarded("OnEnable", *this, [this] { OnEnable(); });
}

void Behaviour::LeaveEnabled() {
    if (!_inEnabledState) {
        return;
    }
    _inEnabledState = false;
    _routineLifetime.reset();
    RunGuarded("OnDisable", *this, [this] { OnDisable(); });
}

Task<void> Behaviour::StartCoroutine(const std::function<Task<void>()>& routine) {
    if (!_routineLifetime) {
        Log::Warning("Coroutine '" + gameObject().name() + "' not started: the behaviour is inactive");
        // The caller gets a task that has already ended as cancelled, not an exception from the
        // call itself.
        return Task<void>::FromException(std::make_exception_ptr(TaskCancelled()));
    }
    OwnerScope scope(_routineLifetime);
    return RunRoutine(routine, CallbackSite("a timed routine", *this));
}

void Behaviour::StopAllCoroutines() {
    if (_routineLifetime) {
        // A fresh token lets new coroutines start while the behaviour stays enabled.
        _routineLifetime = std::make_shared<char>();
    }
}

} // namespace engine
