/*
 * Runs jobs on pool threads and checks that their results, exceptions and cancellations arrive as
 * tasks that complete while the main thread pumps frames. A pool is built on the current main
 * thread queue, so the fixture's application has to exist first. Latches and an atomic counter
 * steer the timing between jobs and the test.
 */
#include "engine/async/WorkerPool.h"

#include "engine/core/Application.h"
#include "support/RunUntilDone.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <latch>
#include <stdexcept>
#include <thread>

namespace {

using engine::Task;
using engine::WorkerPool;

class WorkerPoolTest : public ::testing::Test {
protected:
    template <class T> bool RunUntilDone(const engine::Task<T>& task) {
        return testsupport::RunUntilDone(app, task);
    }

    engine::Application app;
};

TEST_F(WorkerPoolTest, JobsRunTogetherOffTheMainThreadAndCompleteOnIt) {
    WorkerPool pool(engine::MainThreadQueue::Current(), 2);
    const std::thread::id mainThread = std::this_thread::get_id();
    // Each job waits for the other: they finish only if two threads run them at once.
    std::latch bothStarted(2);
    auto job = [&] {
        bothStarted.arrive_and_wait();
        return std::this_thread::get_id();
    };
    Task<std::thread::id> first = pool.Run<std::thread::id>(job);
    Task<std::thread::id> second = pool.Run<std::thread::id>(job);
    ASSERT_TRUE(RunUntilDone(first));
    ASSERT_TRUE(RunUntilDone(second));
    EXPECT_NE(first.Result(), mainThread);
    EXPECT_NE(second.Result(), mainThread);
    EXPECT_NE(first.Result(), second.Result());
}

TEST_F(WorkerPoolTest, AJobsExceptionReachesTheAwaiter) {
    WorkerPool pool(engine::MainThreadQueue::Current(), 1);
    Task<int> failing = pool.Run<int>([]() -> int { throw std::runtime_error("corrupt picture"); });
    ASSERT_TRUE(RunUntilDone(failing));
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST_F(WorkerPoolTest, DestroyingThePoolCancelsWhatHasNotCompletedAndRunsNoQueuedJob) {
    std::atomic<int> ran{0};
    std::latch release(1);
    Task<int> running;
    Task<int> queued;
    // Declared outside the block so that it can open the latch while the pool is being destroyed.
    std::thread opener;
    {
        WorkerPool pool(engine::MainThreadQueue::Current(), 1);
        // Holds the pool's single thread until the latch opens, which keeps the next job in the
        // queue.
        running = pool.Run<int>([&] {
            release.wait();
            return ++ran;
        });
        queued = pool.Run<int>([&] { return ++ran; });
        // The running job is let go only while the pool is being destroyed, so its result arrives too late.
        opener = std::thread([&] {
            // Gives the closing brace below time to begin destroying the pool before the job is
            // released.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            release.count_down();
        });
    }
    opener.join();
    app.RunFrames(2);
    ASSERT_TRUE(running.IsCompleted());
    ASSERT_TRUE(queued.IsCompleted());
    EXPECT_THROW(running.Result(), engine::TaskCancelled);
    EXPECT_THROW(queued.Result(), engine::TaskCancelled);
    // The first job counts once, or not at all if the pool closed before it began; 2 would mean
    // the queued job ran as well.
    EXPECT_LE(ran.load(), 1);
}

TEST_F(WorkerPoolTest, RefusesAPoolWithoutThreadsOrMainThread) {
    EXPECT_THROW(WorkerPool(engine::MainThreadQueue::Current(), 0), std::logic_error);
    EXPECT_THROW(WorkerPool(nullptr, 2), std::logic_error);
}

} // namespace
