/*
 * Tests a job queue that runs work away from the main thread and completes the tasks through the
 * main thread's queue while the application runs frames. It pins down the order of jobs and
 * completions, how an exception reaches the task, and what destruction does with jobs still
 * waiting.
 */
#include "platform/storage/BackgroundJobs.h"

#include "engine/core/Application.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using engine::Task;
using platform::BackgroundJobs;

class BackgroundJobsTest : public ::testing::Test {
protected:
    engine::Application app;
};

TEST_F(BackgroundJobsTest, JobsRunInCallOrderOffTheMainThreadAndCompleteOnIt) {
    BackgroundJobs jobs(engine::MainThreadQueue::Current());
    const std::thread::id mainThread = std::this_thread::get_id();
    // Has no lock: the jobs run one after another, and the test reads it only once the last job
    // has completed.
    std::vector<int> order;
    std::vector<Task<std::thread::id>> tasks;
    for (int index = 0; index < 3; ++index) {
        tasks.push_back(jobs.Run<std::thread::id>([&order, index] {
            order.push_back(index);
            return std::this_thread::get_id();
        }));
    }
    // The job may already have run, but without a frame its task cannot complete.
    EXPECT_FALSE(tasks.front().IsCompleted());
    // Queued last, so its completion means the three before it are done. The exception stays in
    // the task until Result is called.
    Task<void> failing = jobs.Run<void>([] { throw std::runtime_error("disk full"); });
    // Frame by frame, no task completes before the ones queued earlier.
    for (int frame = 0; frame < 10000 && !failing.IsCompleted(); ++frame) {
        app.RunFrames(1);
        for (std::size_t index = 1; index < tasks.size(); ++index) {
            EXPECT_TRUE(!tasks[index].IsCompleted() || tasks[index - 1].IsCompleted()) << index;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_TRUE(failing.IsCompleted());
    EXPECT_THROW(failing.Result(), std::runtime_error);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (const Task<std::thread::id>& task : tasks) {
        EXPECT_NE(task.Result(), mainThread);
    }
}

// Unlike a pool of decoders, the storage's queue is finished on the way out: a queued write is kept, though
// nobody on the main thread hears of it any more.
TEST_F(BackgroundJobsTest, DestroyingFinishesTheQueuedJobsAndCancelsTheirTasks) {
    std::atomic<int> ran{0};
    // Holds the first job, so the second is still queued when the destructor begins.
    std::latch release(1);
    Task<int> running;
    Task<int> queued;
    std::thread opener;
    {
        BackgroundJobs jobs(engine::MainThreadQueue::Current());
        running = jobs.Run<int>([&] {
            release.wait();
            return ++ran;
        });
        queued = jobs.Run<int>([&] { return ++ran; });
        // The main thread will be blocked in the destructor, so another thread has to open the
        // latch.
        opener = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            release.count_down();
        });
    }
    opener.join();
    // Both jobs had run by the time the destructor returned, yet their tasks below report a
    // cancellation instead of 1 and 2.
    EXPECT_EQ(ran.load(), 2);
    app.RunFrames(2);
    ASSERT_TRUE(running.IsCompleted());
    ASSERT_TRUE(queued.IsCompleted());
    EXPECT_THROW(running.Result(), engine::TaskCancelled);
    EXPECT_THROW(queued.Result(), engine::TaskCancelled);
}

TEST_F(BackgroundJobsTest, RefusesToStartWithoutAMainThread) {
    EXPECT_THROW(BackgroundJobs(nullptr), std::logic_error);
}

} // namespace
