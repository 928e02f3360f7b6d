#pragma once

#include "engine/async/CompletionTable.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/Task.h"
#include "platform/storage/SerialWorker.h"

#include <functional>
#include <memory>

namespace platform {

// Runs jobs on one background thread in call order and completes each job's task on the main thread,
// in the same order, never inside the call that started it. The completion sources stay on the main
// thread: the worker only hands back results, so no task state is touched off the main thread.
// Create, use and destroy on the main thread. Destruction finishes the queued jobs (their writes are kept)
// and cancels the tasks whose results had not reached the main thread yet.
class BackgroundJobs {
public:
    // Throws std::logic_error without a main-thread queue.
    explicit BackgroundJobs(std::shared_ptr<engine::MainThreadQueue> mainThread);
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    // Queues job; its result or exception completes the returned task.
    template <class T> engine::Task<T> Run(std::function<T()> job);

private:
    engine::CompletionTable _completions;
    // The last member, so it is joined first, while the completion table still exists; the table then goes
    // on the main thread and cancels the tasks that never got their results.
    SerialWorker _worker;
};

template <class T> engine::Task<T> BackgroundJobs::Run(std::function<T()> job) {
    engine::CompletionTable::Job<T> added = _completions.Add(std::move(job));
    _worker.Enqueue(std::move(added.work));
    return std::move(added.task);
}

} // namespace platform
