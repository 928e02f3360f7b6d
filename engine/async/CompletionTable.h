#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/Task.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace engine {

// The main-thread side of background jobs: each added job gets a task and the work a background thread runs
// for it; the work hands its result or exception back through the main-thread queue, where the job's task
// completes, never inside the call that added it. The completion sources never leave the main thread.
// Create, use and destroy on the main thread, after the threads that run the work have stopped:
// destruction cancels the tasks whose results had not reached the main thread.
class CompletionTable {
public:
    template <class T> struct Job {
        Task<T> task;
        // Runs the job on a background thread and posts its outcome; safe to run after the table is gone.
        std::function<void()> work;
    };

    // Throws std::logic_error without a main-thread queue.
    explicit CompletionTable(std::shared_ptr<MainThreadQueue> mainThread);
    CompletionTable(const CompletionTable&) = delete;
    CompletionTable& operator=(const CompletionTable&) = delete;

    template <class T> Job<T> Add(std::function<T()> job);

private:
    using Completer = std::function<void(std::shared_ptr<void> result, std::exception_ptr error)>;
    using Completers = std::unordered_map<std::uint64_t, Completer>;

    std::function<void()> Work(Completer complete, std::function<std::shared_ptr<void>()> job);

    std::shared_ptr<MainThreadQueue> _mainThread;
    std::shared_ptr<Completers> _completers = std::make_shared<Completers>();
    std::uint64_t _nextId = 0;
};

template <class T> CompletionTable::Job<T> CompletionTable::Add(std::function<T()> job) {
    CompletionSource<T> source;
    Task<T> task = source.GetTask();
    std::function<void()> work = Work(
        [source](std::shared_ptr<void> result, std::exception_ptr error) mutable {
            if (error) {
                source.TrySetException(error);
            } else if constexpr (std::is_void_v<T>) {
                source.TrySetResult();
            } else {
                source.TrySetResult(std::move(*std::static_pointer_cast<T>(result)));
            }
        },
        [job = std::move(job)]() -> std::shared_ptr<void> {
            if constexpr (std::is_void_v<T>) {
                job();
                return nullptr;
            } else {
                return std::make_shared<T>(job());
            }
        });
    return {std::move(task), std::move(work)};
}

} // namespace engine
