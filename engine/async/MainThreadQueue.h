#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread from any thread (an HTTP reply, a disk read).
// The application drains it once per frame, in the phase where tasks resume.
// Once the application closes the queue, later posts are dropped: a worker that finishes after shutdown
// does nothing.
class MainThreadQueue {
public:
    // The queue of the running application; call on the main thread and hand the pointer to workers.
    static std::shared_ptr<MainThreadQueue> Current();

    // Thread-safe.
    void Post(std::function<void()> work);

    // Main thread: runs every item posted so far and those they post; returns how many ran.
    int Drain();
    // Main thread: drops pending work and refuses new work.
    void Close();

private:
    friend class Application;
    static void SetCurrent(std::shared_ptr<MainThreadQueue> queue);

    std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
    std::vector<std::function<void()>> _running;
    bool _closed = false;
};

} // namespace engine
