#pragma once

#include "engine/async/Task.h"
#include "engine/core/Application.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace platform::testing {

// Runs frames until the task completes (background disk work takes real time), then returns its result
// or rethrows its exception. Fails the test by throwing when it takes longer than a few seconds.
template <class T> decltype(auto) AwaitTask(engine::Application& app, const engine::Task<T>& task) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!task.IsCompleted()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the task did not complete in time");
        }
        app.RunFrames(1);
        if (!task.IsCompleted()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    return task.Result();
}

} // namespace platform::testing
