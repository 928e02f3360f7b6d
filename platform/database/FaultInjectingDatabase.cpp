/*
 * Passes database calls on to a wrapped database, disturbed by the rules a test has set. The
 * asynchronous calls pack their arguments into a function and go through Forward, which counts the
 * call against the cut-off, looks up the failure and hold rules, and then either calls the wrapped
 * database directly or starts the Deliver coroutine. Rules are read when the call is made, so
 * changing them later does not alter a call under way. Held calls wait on gates in a queue, which
 * the release methods open from the front.
 */
#include "platform/database/FaultInjectingDatabase.h"

#include "engine/async/Awaitables.h"
#include "platform/database/DatabaseException.h"

#include <algorithm>

namespace platform {

namespace {

const char* CallName(DatabaseCall call) {
    switch (call) {
    case DatabaseCall::GetValue:
        return "get value";
    case DatabaseCall::SetValue:
        return "set value";
    case DatabaseCall::SetRawJsonValue:
        return "set raw JSON value";
    case DatabaseCall::RemoveValue:
        return "remove value";
    case DatabaseCall::UpdateChildren:
        return "update children";
    }
    return "call";
}

} // namespace

FaultInjectingDatabase::FaultInjectingDatabase(std::shared_ptr<RealtimeDatabase> inner)
    : _inner(std::move(inner)) {}

void FaultInjectingDatabase::SetLatency(double seconds) {
    _latency = seconds;
}

void FaultInjectingDatabase::Fail(Match match) {
    _failures.push_back(std::move(match));
}

void FaultInjectingDatabase::Hold(Match match) {
    _holds.push_back(std::move(match));
}

void FaultInjectingDatabase::CutOffAfter(std::size_t calls) {
    _callsBeforeCutOff = calls;
}

// The latency is not among the rules cleared and keeps its value.
void FaultInjectingDatabase::ClearRules() {
    _failures.clear();
    _holds.clear();
    _callsBeforeCutOff.reset();
    _cutOffCalls.clear();
}

void FaultInjectingDatabase::ReleaseOldest() {
    if (!_held.empty()) {
        _held.front().TrySetResult();
        _held.pop_front();
    }
}

void FaultInjectingDatabase::ReleaseAll() {
    while (!_held.empty()) {
        ReleaseOldest();
    }
}

std::string FaultInjectingDatabase::RootAddress() const {
    return _inner->RootAddress();
}

engine::Task<DataSnapshot> FaultInjectingDatabase::GetValueAsync(const DatabasePath& path) {
    return Forward<DataSnapshot>(DatabaseCall::GetValue, {path},
                                 [path](RealtimeDatabase& database) { return database.GetValueAsync(path); });
}

engine::Task<> FaultInjectingDatabase::SetValueAsync(const DatabasePath& path, nlohmann::json value,
                                                     nlohmann::json priority) {
    // The function owns copies of the arguments, because Deliver may run it after a delay, when
    // the caller's path may be gone.
    return Forward<void>(
        DatabaseCall::SetValue, {path},
        [path, value = std::move(value), priority = std::move(priority)](RealtimeDatabase& database) {
            return database.SetValueAsync(path, value, priority);
        });
}

engine::Task<> FaultInjectingDatabase::SetRawJsonValueAsync(const DatabasePath& path, std::string json) {
    return Forward<void>(DatabaseCall::SetRawJsonValue, {path},
                         [path, json = std::move(json)](RealtimeDatabase& database) {
                             return database.SetRawJsonValueAsync(path, json);
                         });
}

engine::Task<> FaultInjectingDatabase::RemoveValueAsync(const DatabasePath& path) {
    return Forward<void>(DatabaseCall::RemoveValue, {path},
                         [path](RealtimeDatabase& database) { return database.RemoveValueAsync(path); });
}

engine::Task<> FaultInjectingDatabase::UpdateChildrenAsync(DatabaseUpdates updates) {
    std::vector<DatabasePath> paths;
    // The paths are copied out before the updates are moved into the function below.
    for (const DatabaseUpdate& update : updates) {
        paths.push_back(update.path);
    }
    return Forward<void>(DatabaseCall::UpdateChildren, paths,
                         [updates = std::move(updates)](RealtimeDatabase& database) {
                             return database.UpdateChildrenAsync(updates);
                         });
}

template <class T>
engine::Task<T> FaultInjectingDatabase::Forward(DatabaseCall call, const std::vector<DatabasePath>& paths,
                                                std::function<engine::Task<T>(RealtimeDatabase&)> forward) {
    // Comes first because it also counts the call: calls that go on to fail or be held use up the
    // allowance too.
    if (IsCutOff()) {
        auto unanswered = std::make_shared<engine::CompletionSource<T>>();
        // Holding the source keeps the task pending; the list can mix result types because it
        // stores untyped shared pointers.
        _cutOffCalls.push_back(unanswered);
        return unanswered->GetTask();
    }
    Disturbance disturbance{_latency, Matches(_failures, call, paths), std::nullopt};
    // A failure wins over a hold. A failing call must not take a gate, or HeldCount and
    // ReleaseOldest would count one that nothing waits on.
    if (!disturbance.fails && Matches(_holds, call, paths)) {
        _held.emplace_back();
        disturbance.gate = _held.back().GetTask();
    }
    if (disturbance.latency <= 0.0 && !disturbance.fails && !disturbance.gate) {
        return forward(*_inner);
    }
    // The description reads like "get value of /users/abc"; a multi-path update is named by its
    // first path.
    return Deliver<T>(_inner, std::move(disturbance),
                      std::string(CallName(call)) + " of /" + (paths.empty() ? "" : paths.front().Text()),
                      std::move(forward));
}

// Takes its arguments by value, since the coroutine is still running after Forward has returned.
template <class T>
engine::Task<T> FaultInjectingDatabase::Deliver(std::shared_ptr<RealtimeDatabase> inner,
                                                Disturbance disturbance, std::string description,
                                                std::function<engine::Task<T>(RealtimeDatabase&)> forward) {
    if (disturbance.latency > 0.0) {
        co_await engine::DelayUnscaled(disturbance.latency);
    } else if (disturbance.fails) {
        // Without latency a failure would be raised during the call itself; waiting a frame moves
        // it to a later point.
        co_await engine::NextFrame();
    }
    if (disturbance.fails) {
        throw DatabaseException(DatabaseError::Unavailable, "Injected failure: " + description);
    }
    engine::Task<T> answer = forward(*inner);
    // Gives up this coroutine's share of the wrapped database, so waiting at a gate does not
    // prolong its life.
    inner.reset();
    // A held call keeps its outcome, success or failure, until it is released.
    std::exception_ptr failure;
    // An optional cannot hold void, so a bool stands in for the result of calls that return
    // nothing.
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await answer;
            result = true;
        } else {
            result = co_await answer;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Waits only after the answer is in. A gate released earlier is already set and lets the call
    // through at once.
    if (disturbance.gate) {
        co_await *disturbance.gate;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    if constexpr (!std::is_void_v<T>) {
        co_return std::move(*result);
    }
}

// A rule on "users" matches a call on "users/abc" but not one on the root, although the root
// contains it.
bool FaultInjectingDatabase::Matches(const std::vector<Match>& rules, DatabaseCall call,
                                     const std::vector<DatabasePath>& paths) {
    return std::any_of(rules.begin(), rules.end(), [&](const Match& rule) {
        return (!rule.call || *rule.call == call) &&
               (!rule.path || std::any_of(paths.begin(), paths.end(), [&](const DatabasePath& path) {
                   return path.IsWithin(*rule.path);
               }));
    });
}

// After CutOffAfter(2) the first two calls take the count from 2 to 1 to 0 and pass; the third
// finds 0 and is cut off, as are later ones, since 0 is not lowered further.
bool FaultInjectingDatabase::IsCutOff() {
    if (!_callsBeforeCutOff) {
        return false;
    }
    if (*_callsBeforeCutOff == 0) {
        return true;
    }
    --*_callsBeforeCutOff;
    return false;
}

} // namespace platform
