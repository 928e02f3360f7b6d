#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/Task.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

// A few background threads for heavy, independent work (decoding pictures): jobs run in parallel and each
// job's task completes on the main thread, never inside the call that queued it. The completion sources stay
// on the main thread; workers only hand back results. Create, use and destroy on the main thread.
// Destruction drops the jobs not yet started, waits for the running ones and cancels the tasks whose results
// had not reached the main thread.
class WorkerPool {
public:
    // Throws std::logic_error without a main-thread queue or with no threads.
    WorkerPool(std::shared_ptr<MainThreadQueue> mainThread, int threadCount);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues job; its result or exception completes the returned task.
    template <class T> Task<T> Run(std::function<T()> job);

    // Threads for a pool that shares the machine with the main thread: one core is left to it.
    static int DefaultThreadCount(int most);

private:
    using Completer = std::function<void(std::shared_ptr<void> result, std::exception_ptr error)>;
    using Completers = std::unordered_map<std::uint64_t, Completer>;

    void Enqueue(std::uint64_t id, std::function<std::shared_ptr<void>()> job);
    void Work();

    std::shared_ptr<MainThreadQueue> _mainThread;
    std::shared_ptr<Completers> _completers = std::make_shared<Completers>();
    std::uint64_t _nextId = 0;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

template <class T> Task<T> WorkerPool::Run(std::function<T()> job) {
    CompletionSource<T> source;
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

} // namespace engine
