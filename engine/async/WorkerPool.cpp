#include "engine/async/WorkerPool.h"

#include <SDL.h>
#include <algorithm>
#include <stdexcept>

namespace engine {

WorkerPool::WorkerPool(std::shared_ptr<MainThreadQueue> mainThread, int threadCount)
    : _mainThread(std::move(mainThread)) {
    if (!_mainThread) {
        throw std::logic_error("a worker pool needs the main-thread queue of a running application");
    }
    if (threadCount < 1) {
        throw std::logic_error("a worker pool needs at least one thread");
    }
    _threads.reserve(static_cast<std::size_t>(threadCount));
    for (int index = 0; index < threadCount; ++index) {
        _threads.emplace_back([this] { Work(); });
    }
}

// The threads are joined while the completers still exist; releasing the completers afterwards, on the main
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

void WorkerPool::Enqueue(std::uint64_t id, std::function<std::shared_ptr<void>()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back([id, job = std::move(job), queue = _mainThread,
                         completers = std::weak_ptr<Completers>(_completers)] {
            std::shared_ptr<void> result;
            std::exception_ptr error;
            try {
                result = job();
            } catch (...) {
                error = std::current_exception();
            }
            queue->Post([id, result = std::move(result), error, completers] {
                const auto live = completers.lock();
                if (!live) {
                    return;
                }
                const auto found = live->find(id);
                if (found == live->end()) {
                    return;
                }
                Completer complete = std::move(found->second);
                live->erase(found);
                complete(result, error);
            });
        });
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
