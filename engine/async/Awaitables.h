#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace engine {

namespace detail {

inline TaskScheduler& RequireScheduler() {
    TaskScheduler* scheduler = TaskScheduler::Current();
    if (!scheduler) {
        throw std::logic_error("awaiting time or frames needs a running application");
    }
    return *scheduler;
}

class DelayAwaiter {
public:
    DelayAwaiter(double seconds, bool unscaled) : _seconds(seconds), _unscaled(unscaled) {}
    bool await_ready() const noexcept { return _seconds <= 0.0; }
    template <class Promise> void await_suspend(std::coroutine_handle<Promise> handle) {
        RequireScheduler().ScheduleAfter(_seconds, _unscaled, MakeResumption(handle));
    }
    void await_resume() const noexcept {}

private:
    double _seconds;
    bool _unscaled;
};

class FrameAwaiter {
public:
    explicit FrameAwaiter(int frames) : _frames(frames) {}
    bool await_ready() const noexcept { return _frames <= 0; }
    template <class Promise> void await_suspend(std::coroutine_handle<Promise> handle) {
        RequireScheduler().ScheduleFrames(_frames, MakeResumption(handle));
    }
    void await_resume() const noexcept {}

private:
    int _frames;
};

class EndOfFrameAwaiter {
public:
    bool await_ready() const noexcept { return false; }
    template <class Promise> void await_suspend(std::coroutine_handle<Promise> handle) {
        RequireScheduler().ScheduleEndOfFrame(MakeResumption(handle));
    }
    void await_resume() const noexcept {}
};

template <class T> Task<> IgnoreResult(Task<T> task) {
    co_await task;
}

template <class T>
Task<> ReportCompletion(Task<T> task, CompletionSource<std::size_t> source, std::size_t index) {
    try {
        co_await task;
    } catch (...) {
    }
    source.TrySetResult(index);
}

} // namespace detail

// Continues after this many seconds of game (scaled) time; 0 or less continues at once.
inline detail::DelayAwaiter Delay(double seconds) {
    return {seconds, false};
}
// Continues after this many seconds of real (unscaled) time.
inline detail::DelayAwaiter DelayUnscaled(double seconds) {
    return {seconds, true};
}
// Continues in the task phase of the next frame.
inline detail::FrameAwaiter NextFrame() {
    return detail::FrameAwaiter(1);
}
inline detail::FrameAwaiter WaitFrames(int frames) {
    return detail::FrameAwaiter(frames);
}
// Continues after this frame's LateUpdate, before destruction and rendering.
inline detail::EndOfFrameAwaiter EndOfFrame() {
    return {};
}

// Waits for every task, then rethrows the first failure in list order, if any.
template <class T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr firstFailure;
    std::vector<T> results;
    results.reserve(tasks.size());
    for (Task<T>& task : tasks) {
        try {
            results.push_back(co_await task);
        } catch (...) {
            if (!firstFailure) {
                firstFailure = std::current_exception();
            }
        }
    }
    if (firstFailure) {
        std::rethrow_exception(firstFailure);
    }
    co_return results;
}

Task<> WhenAll(std::vector<Task<>> tasks);

template <class... T>
requires(sizeof...(T) > 1) Task<> WhenAll(Task<T>... tasks) {
    return WhenAll(std::vector<Task<>>{detail::IgnoreResult(std::move(tasks))...});
}

// Completes with the index of the first task to finish, successfully or not.
template <class T> Task<std::size_t> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty()) {
        throw std::invalid_argument("WhenAny needs at least one task");
    }
    CompletionSource<std::size_t> first;
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        detail::ReportCompletion(tasks[index], first, index);
    }
    co_return co_await first.GetTask();
}

} // namespace engine
