#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// One background thread that runs jobs one after another in the order they were queued.
// Disk work (SQLite commits, password hashing) runs here so that a frame never waits for an fsync,
// and a single thread keeps every store's operations in call order.
class SerialWorker {
public:
    SerialWorker();
    // Runs the jobs still queued, then stops the thread.
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Thread-safe. A job must not throw; one that does is logged and the worker goes on.
    void Enqueue(std::function<void()> job);

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace platform
