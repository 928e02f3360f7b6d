#include "engine/async/WorkerPool.h"

#include <SDL.h>
#include <algorithm>
#include <stdexcept>

namespace engine {

WorkerPool::WorkerPool(std::shared_ptr<MainThreadQueue> mainThread, int threadCount)
    : _completions(std::move(mainThread)) {
    if (threadCount < 1) {
        throw std::logic_error("a worker pool needs at least one thread");
    }
    _threads.reserve(static_cast<std::size_t>(threadCount));
    for (int index = 0; index < threadCount; ++index) {
        _threads.emplace_back([this] { Work(); });
    }
}

// The threads are joined while the completion table still exists; releasing it afterwards, on the main
// thread, cancels the tasks that never got their results.
WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    for (std::thread& thread : _threads) {
        thread.join();
    }
}

int WorkerPool::DefaultThreadCount(int most) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, std::max(most, 1));
}

void WorkerPool::Enqueue(std::function<void()> work) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(work));
    }
    _wake.notify_one();
}

void WorkerPool::Work() {
    // SDL keeps an error message per thread (a failed decode sets one) and frees it only for threads it made.
    struct SdlThreadState {
        ~SdlThreadState() { SDL_TLSCleanup(); }
    } sdlThreadState;
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        job();
    }
}

} // namespace engine
