#pragma once

#include "engine/core/Application.h"

#include <chrono>
#include <thread>

namespace testsupport {

// Runs the application's frames until the task is done, giving worker threads real time between them; false
// after ten seconds.
template <class Task> bool RunUntilDone(engine::Application& app, const Task& task) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.IsCompleted()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        app.RunFrames(1);
        std::this_thread::yield();
    }
    return true;
}

} // namespace testsupport
