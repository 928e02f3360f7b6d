#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/async/Resumption.h"
#include "engine/async/TaskScheduler.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Raised in the awaiters of a task that can never complete: its coroutine was destroyed because its owner
// died, or its completion source was dropped unset. It is not reported as an unhandled error.
class TaskCancelled : public std::runtime_error {
public:
    TaskCancelled() : std::runtime_error("the task was cancelled") {}
};

template <class T = void> class Task;

namespace detail {

// Completion state shared by a task's coroutine (or completion source) and every handle and awaiter.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    // Logs an exception that nobody observed.
    ~TaskStateBase();

    bool done = false;
    bool observed = false;
    std::exception_ptr error;

    void AddContinuation(Resumption resumption) { _continuations.push_back(std::move(resumption)); }
    // Marks the state done and schedules every awaiter; never resumes one inside this call.
    void Finish();
    void Fail(std::exception_ptr exception) {
        error = std::move(exception);
        Finish();
    }
    void RethrowIfFailed() {
        observed = true;
        if (error) {
            std::rethrow_exception(error);
        }
    }

private:
    std::vector<Resumption> _continuations;
};

template <class T> class TaskState : public TaskStateBase {
public:
    std::optional<T> value;
};

template <> class TaskState<void> : public TaskStateBase {};

class PromiseOwner {
public:
    // The coroutine's parameters, with `*this` first for a member coroutine. A member coroutine of an owner
    // (or a function whose first parameter is one) belongs to that owner. Any other coroutine that starts
    // inside an open owner scope (the body of a timed routine) belongs to the scope's owner. An owner's own
    // work never takes a routine's owner, so stopping a routine cannot cut a service's write in half.
    template <class... Args> explicit PromiseOwner(Args&... args) {
        if constexpr (sizeof...(Args) > 0) {
            BindFirst(args...);
        }
        if (!hasOwner) {
            if (const std::weak_ptr<void>* scoped = OwnerScope::Current()) {
                owner = *scoped;
                hasOwner = true;
            }
        }
    }

    std::weak_ptr<void> owner;
    bool hasOwner = false;

private:
    template <class First, class... Rest> void BindFirst(First& first, Rest&...) {
        // Pointer convertibility, not derived_from: a coroutine lambda's closure type is still incomplete
        // here.
        if constexpr (std::is_convertible_v<First*, const AsyncOwner*>) {
            owner = static_cast<const AsyncOwner&>(first).LifetimeToken();
            hasOwner = true;
        }
    }
};

template <class Promise> Resumption MakeResumption(std::coroutine_handle<Promise> handle) {
    if constexpr (std::is_base_of_v<PromiseOwner, Promise>) {
        const PromiseOwner& promise = handle.promise();
        return {handle, promise.owner, promise.hasOwner};
    } else {
        return {handle, {}, false};
    }
}

template <class T> class PromiseBase : public PromiseOwner {
public:
    template <class... Args> explicit PromiseBase(Args&... args) : PromiseOwner(args...) {}

    PromiseBase(const PromiseBase&) = delete;
    // A frame destroyed before it finished (its owner died) cancels its task.
    ~PromiseBase() {
        if (!state->done) {
            state->Fail(std::make_exception_ptr(TaskCancelled()));
        }
    }

    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->Fail(std::current_exception()); }

    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
};

template <class T> class Promise : public PromiseBase<T> {
public:
    template <class... Args> explicit Promise(Args&... args) : PromiseBase<T>(args...) {}
    Task<T> get_return_object();
    template <class U>
    requires std::convertible_to<U, T>
    void return_value(U&& value) {
        this->state->value.emplace(std::forward<U>(value));
        this->state->Finish();
    }
};

template <> class Promise<void> : public PromiseBase<void> {
public:
    template <class... Args> explicit Promise(Args&... args) : PromiseBase<void>(args...) {}
    Task<void> get_return_object();
    void return_void() { state->Finish(); }
};

template <class T> class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}

    bool await_ready() const noexcept { return _state->done; }
    template <class Promise> void await_suspend(std::coroutine_handle<Promise> handle) {
        _state->AddContinuation(MakeResumption(handle));
    }
    T await_resume() {
        _state->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) {
            return *_state->value;
        }
    }

private:
    std::shared_ptr<TaskState<T>> _state;
};

} // namespace detail

// An eager coroutine task: the coroutine runs inside the call until its first suspension, so state it
// changes before its first await is changed when the call returns. A Task is a copyable handle; dropping
// every handle does not stop the coroutine. Awaiting resumes on the main thread in the frame's task phase,
// never inside the call that completed the task. Exceptions travel to the awaiters; one that no awaiter or
// Result() observed is written to the error log when the last handle goes, and never stops the program.
// Parameters are copied into the coroutine, but a coroutine lambda reads its captures through the closure
// object: keep the closure alive while the coroutine runs (Behaviour::StartCoroutine does), or pass values
// as parameters. Main thread only.
template <class T> class Task {
public:
    using promise_type = detail::Promise<T>;
    using ValueType = T;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr; }
    bool IsCompleted() const { return _state && _state->done; }
    bool IsFaulted() const { return IsCompleted() && _state->error != nullptr; }
    bool IsCancelled() const;

    // The result of a completed task; rethrows its exception; throws std::logic_error while it runs.
    decltype(auto) Result() const {
        if (!IsCompleted()) {
            throw std::logic_error("Result() of a task that has not completed");
        }
        _state->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) {
            return static_cast<const T&>(*_state->value);
        }
    }

    // Marks a failure as seen, for fire-and-forget callers that handle errors themselves.
    void MarkObserved() const {
        if (_state) {
            _state->observed = true;
        }
    }

    detail::TaskAwaiter<T> operator co_await() const { return detail::TaskAwaiter<T>(_state); }

    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->value.emplace(std::move(value));
        state->done = true;
        return Task(std::move(state));
    }
    static Task Completed() requires std::is_void_v<T> {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->done = true;
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->error = std::move(error);
        state->done = true;
        return Task(std::move(state));
    }

private:
    std::shared_ptr<detail::TaskState<T>> _state;
};

template <class T> bool Task<T>::IsCancelled() const {
    if (!IsFaulted()) {
        return false;
    }
    try {
        std::rethrow_exception(_state->error);
    } catch (const TaskCancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

namespace detail {
template <class T> Task<T> Promise<T>::get_return_object() {
    return Task<T>(this->state);
}
inline Task<void> Promise<void>::get_return_object() {
    return Task<void>(state);
}
} // namespace detail

} // namespace engine
