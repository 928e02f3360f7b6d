#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/Task.h"
#include "platform/storage/SerialWorker.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace platform {

// Runs jobs on one background thread in call order and completes each job's task on the main thread,
// in the same order, never inside the call that started it. The completion sources stay on the main
// thread: the worker only hands back results, so no task state is touched off the main thread.
// Create, use and destroy on the main thread. Destruction finishes the queued jobs (their writes are kept)
// and cancels the tasks whose results had not reached the main thread yet.
class BackgroundJobs {
public:
    explicit BackgroundJobs(std::shared_ptr<engine::MainThreadQueue> mainThread);
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    // Queues job; its result or exception completes the returned task.
    template <class T> engine::Task<T> Run(std::function<T()> job);

private:
    using Completer = std::function<void(std::shared_ptr<void> result, std::exception_ptr error)>;
    using Completers = std::unordered_map<std::uint64_t, Completer>;

    void Enqueue(std::uint64_t id, std::function<std::shared_ptr<void>()> job);

    std::shared_ptr<engine::MainThreadQueue> _mainThread;
    std::shared_ptr<Completers> _completers = std::make_shared<Completers>();
    std::uint64_t _nextId = 0;
    SerialWorker _worker;
};

template <class T> engine::Task<T> BackgroundJobs::Run(std::function<T()> job) {
    engine::CompletionSource<T> source;
    const std::uint64_t id = _nextId++;
    _completers->emplace(id, [source](std::shared_ptr<void> result, std::exception_ptr error) mutable {
        if (error) {
            source.TrySetException(error);
        } else if constexpr (std::is_void_v<T>) {
            source.TrySetResult();
        } else {
            source.TrySetResult(std::move(*std::static_pointer_cast<T>(result)));
        }
    });
    Enqueue(id, [job = std::move(job)]() -> std::shared_ptr<void> {
        if constexpr (std::is_void_v<T>) {
            job();
            return nullptr;
        } else {
            return std::make_shared<T>(job());
        }
    });
    return source.GetTask();
}

} // namespace platform
