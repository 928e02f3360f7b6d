#pragma once

#include "engine/async/CompletionTable.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/Task.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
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
    void Enqueue(std::function<void()> work);
    void Work();

    CompletionTable _completions;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

template <class T> Task<T> WorkerPool::Run(std::function<T()> job) {
    CompletionTable::Job<T> added = _completions.Add(std::move(job));
    Enqueue(std::move(added.work));
    return std::move(added.task);
}

} // namespace engine
