/*
 * Runs queued jobs one at a time, in order, on its own thread. Enqueue and the destructor change
 * the shared state under the mutex, then wake the thread.
 */
#include "platform/storage/SerialWorker.h"

#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace platform {

SerialWorker::SerialWorker() : _thread([this] { Run(); }) {}

SerialWorker::~SerialWorker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void SerialWorker::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void SerialWorker::Run() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            // An empty queue here means stopping; while jobs remain they still run, so the
            // destructor's join waits for them.
            if (_jobs.empty()) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Runs without the lock, so a job may call Enqueue. An exception leaving the thread
        // function would end the process.
        try {
            job();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("varmo - background job failed: ") + error.what());
        }
    }
}

} // namespace platform
