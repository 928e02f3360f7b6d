/*
 * Passes work from any thread to the main thread: Post fills _pending under the mutex, and Drain
 * swaps it into _running and runs that batch unlocked.
 */
#include "engine/async/MainThreadQueue.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {

namespace {
std::shared_ptr<MainThreadQueue>& CurrentQueue() {
    static std::shared_ptr<MainThreadQueue> queue;
    return queue;
}
} // namespace

std::shared_ptr<MainThreadQueue> MainThreadQueue::Current() {
    return CurrentQueue();
}

void MainThreadQueue::SetCurrent(std::shared_ptr<MainThreadQueue> queue) {
    CurrentQueue() = std::move(queue);
}

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(_mutex);
    if (!_closed) {
        _pending.push_back(std::move(work));
    }
}

int MainThreadQueue::Drain() {
    int count = 0;
    while (true) {
        {
            std::lock_guard lock(_mutex);
            if (_pending.empty()) {
                return count;
            }
            // Running outside the lock lets work call Post without deadlock. What it posts lands
            // in _pending and runs in the next pass, before Drain returns.
            _running.swap(_pending);
        }
        for (auto& work : _running) {
            try {
                work();
            } catch (const std::exception& error) {
                Log::Error(std::string("Unhandled exception in main-thread work: ") + error.what());
            }
            ++count;
        }
        _running.clear();
    }
}

void MainThreadQueue::Close() {
    // Declared before the lock, so the dropped functions are destroyed after the mutex is
    // released.
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(_mutex);
    _closed = true;
    dropped.swap(_pending);
}

} // namespace engine
