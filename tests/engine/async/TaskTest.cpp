/*
 * Runs coroutine tasks against a live application and checks when they start, resume, fail or
 * stop. A body runs at once up to its first wait, and what comes after that wait runs when the
 * test pumps frames with RunFrames or Advance. A test typically starts a coroutine, completes what
 * it waits for through a completion source, a frame count or game time, pumps, and then looks at
 * the flags the body wrote. The later tests give the coroutine an owner, a component or a plain
 * service, and check that the owner's end or deactivation decides whether the body continues.
 */
#include "engine/async/Awaitables.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

using engine::Application;
using engine::CompletionSource;
using engine::GameObject;
using engine::Task;

class TaskTest : public ::testing::Test {
protected:
    // Built before each test body and destroyed after that body's locals, so the sources, tasks
    // and closures of a test go away while the application still exists.
    Application app;
};

TEST_F(TaskTest, RunsEagerlyUntilItsFirstSuspension) {
    int step = 0;
    CompletionSource<int> source;
    auto body = [&]() -> Task<int> {
        step = 1;
        int value = co_await source.GetTask();
        step = 2;
        co_return value * 2;
    };
    Task<int> task = body();
    EXPECT_EQ(step, 1);
    EXPECT_FALSE(task.IsCompleted());
    // Stores the result without running the waiting body, so step is still 1 on the next line. The
    // frame after it resumes the body with value 21, and 21 * 2 gives 42.
    source.TrySetResult(21);
    EXPECT_EQ(step, 1) << "a completion never resumes its awaiter inside the completing call";
    app.RunFrames(1);
    EXPECT_EQ(step, 2);
    EXPECT_EQ(task.Result(), 42);
}

TEST_F(TaskTest, ExceptionsTravelToTheAwaiter) {
    auto failing = []() -> Task<int> {
        co_await engine::NextFrame();
        throw std::runtime_error("read failed");
    };
    std::string caught;
    auto awaiting = [&]() -> Task<> {
        try {
            co_await failing();
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
    };
    Task<> task = awaiting();
    // Two frames leave room for both steps: the inner body has to resume and throw, then the
    // awaiting body has to be resumed with that exception.
    app.RunFrames(2);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(caught, "read failed");
}

TEST_F(TaskTest, UnobservedExceptionOfDiscardedTaskIsLoggedNotFatal) {
    engine::LogCapture capture;
    // The task is discarded and the closure dies with this statement. The lambda captures nothing,
    // so the body reads nothing from the dead closure when it resumes and throws.
    []() -> Task<> {
        co_await engine::NextFrame();
        throw std::runtime_error("button handler failed");
    }();
    app.RunFrames(2);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "button handler failed"));
}

TEST_F(TaskTest, CompletionSourceFirstResultStands) {
    CompletionSource<int> source;
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    // A task asked for after completion still carries the stored result, without any frame being
    // run.
    EXPECT_EQ(source.GetTask().Result(), 1);
}

TEST_F(TaskTest, DroppedCompletionSourceCancelsItsAwaiters) {
    bool cancelled = false;
    auto source = std::make_unique<CompletionSource<>>();
    auto awaiting = [&](Task<> inner) -> Task<> {
        try {
            co_await inner;
        } catch (const engine::TaskCancelled&) {
            cancelled = true;
        }
    };
    Task<> task = awaiting(source->GetTask());
    // Destroying the source without a result is what ends the wait, as a TaskCancelled thrown at
    // the co_await. The body catches it and returns normally, so its own task ends as completed.
    source.reset();
    app.RunFrames(1);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskThenReportsTheFirstFailure) {
    CompletionSource<int> first;
    CompletionSource<int> second;
    CompletionSource<int> third;
    Task<std::vector<int>> all =
        engine::WhenAll(std::vector{first.GetTask(), second.GetTask(), third.GetTask()});
    // Two failures arrive while the first task is still open. WhenAll holds them back until all
    // three have settled, then reports "second" and drops "third".
    second.TrySetException(std::make_exception_ptr(std::runtime_error("second")));
    third.TrySetException(std::make_exception_ptr(std::runtime_error("third")));
    app.RunFrames(1);
    EXPECT_FALSE(all.IsCompleted()) << "must wait for the first task too";
    first.TrySetResult(1);
    app.RunFrames(1);
    ASSERT_TRUE(all.IsFaulted());
    try {
        all.Result();
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "second");
    }
}

TEST_F(TaskTest, WhenAllCollectsResultsInOrderAndWhenAnyReportsTheFirst) {
    CompletionSource<int> slow;
    CompletionSource<int> fast;
    Task<std::size_t> any = engine::WhenAny(std::vector{slow.GetTask(), fast.GetTask()});
    Task<std::vector<int>> all = engine::WhenAll(std::vector{slow.GetTask(), fast.GetTask()});
    // The second element finishes first. WhenAny gives its position, 1, and not its value, 2,
    // while WhenAll keeps waiting and later returns {1, 2} in the order of the vector, not of
    // completion.
    fast.TrySetResult(2);
    app.RunFrames(1);
    EXPECT_EQ(any.Result(), 1u);
    slow.TrySetResult(1);
    app.RunFrames(1);
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));
}

TEST_F(TaskTest, DelayRunsOnGameTimeAndUnscaledDelayIgnoresTimeScale) {
    bool scaledDone = false;
    bool unscaledDone = false;
    app.SetTimeScale(0.5);
    // Named: a coroutine lambda reads its captures through the closure, which must outlive the coroutine.
    auto scaled = [&]() -> Task<> {
        co_await engine::Delay(1.0);
        scaledDone = true;
    };
    auto unscaled = [&]() -> Task<> {
        co_await engine::DelayUnscaled(1.0);
        unscaledDone = true;
    };
    scaled();
    unscaled();
    // At scale 0.5 this second counts as 0.5 s of game time: enough for the unscaled wait, half of
    // the scaled one. The next Advance brings game time to 1.0 and ends that too.
    app.Advance(1.0);
    EXPECT_TRUE(unscaledDone);
    EXPECT_FALSE(scaledDone);
    app.Advance(1.0);
    EXPECT_TRUE(scaledDone);
}

TEST_F(TaskTest, FrameWaitsCountFrames) {
    std::vector<std::int64_t> frames;
    auto body = [&]() -> Task<> {
        co_await engine::NextFrame();
        frames.push_back(app.FrameCount());
        co_await engine::WaitFrames(3);
        frames.push_back(app.FrameCount());
    };
    body();
    // NextFrame resumes the body in frame 1 and WaitFrames(3) in frame 1 + 3 = 4, so five frames
    // leave one to spare.
    app.RunFrames(5);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 4}));
}

TEST_F(TaskTest, WorkPostedFromAnotherThreadRunsOnTheMainThread) {
    // Fetched on the main thread and captured by value, so the worker has no need to look up a
    // queue from its own thread.
    auto queue = engine::MainThreadQueue::Current();
    std::thread::id ranOn;
    std::thread worker([queue, &ranOn] { queue->Post([&ranOn] { ranOn = std::this_thread::get_id(); }); });
    // Joining first means the work is already in the queue when the single frame below runs.
    worker.join();
    app.RunFrames(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// A component whose coroutine waits on something that outlives it.
class Waiter : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    // The increment goes through this after the wait, so resuming it once the component is gone
    // would touch freed memory.
    Task<> WaitFor(Task<> signal) {
        co_await signal;
        ++resumed;
    }
    int resumed = 0;
};

TEST_F(TaskTest, CoroutineOfDestroyedComponentNeverResumes) {
    CompletionSource<> signal;
    GameObject& object = GameObject::Create("waiter");
    auto& waiter = object.AddComponent<Waiter>();
    Task<> task = waiter.WaitFor(signal.GetTask());
    GameObject::Destroy(object);
    // Destruction is carried out by a frame, so one has to pass before the signal is set.
    // Otherwise the component would still exist when its wait ends.
    app.RunFrames(1);
    signal.TrySetResult();
    app.RunFrames(2); // under ASan a resumption into the dead component would be caught here
    EXPECT_TRUE(task.IsCancelled());
}

// A button whose click handler awaits while the button is destroyed.
class SpendButton : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    Task<> OnClick(Task<bool> payment) {
        busy = true;
        bool paid = co_await payment;
        busy = false;
        label = paid ? "paid" : "failed";
    }
    bool busy = false;
    std::string label;
};

TEST_F(TaskTest, HandlerAwaitingWhileItsButtonIsDestroyedIsDroppedSafely) {
    CompletionSource<bool> payment;
    GameObject& object = GameObject::Create("button");
    auto& button = object.AddComponent<SpendButton>();
    // The task is discarded, as a click event would do; busy shows that the body already ran up to
    // its wait.
    button.OnClick(payment.GetTask());
    EXPECT_TRUE(button.busy);
    GameObject::Destroy(object);
    app.RunFrames(1);
    payment.TrySetResult(true);
    app.RunFrames(1);
    // The button is gone and its fields can't be read, so arriving here without a crash is the
    // whole check.
    SUCCEED();
}

TEST_F(TaskTest, TimedRoutineStopsWhenItsObjectIsDeactivated) {
    GameObject& object = GameObject::Create("blinker");
    auto& behaviour = object.AddComponent<Waiter>();
    int ticks = 0;
    // The loop reads ticks through this temporary closure on later frames, so StartCoroutine has
    // to keep the closure for as long as the routine runs.
    behaviour.StartCoroutine([&ticks]() -> Task<> {
        while (true) {
            co_await engine::Delay(0.1);
            ++ticks;
        }
    });
    // Three waits of 0.1 s fit into 0.35 s and a fourth does not, even though each wait ends on a
    // frame boundary.
    app.Advance(0.35);
    EXPECT_EQ(ticks, 3);
    // Deactivation ends the routine for good: activating the object again does not restart it, and
    // another second adds no tick.
    object.SetActive(false);
    object.SetActive(true);
    app.Advance(1.0);
    EXPECT_EQ(ticks, 3);
}

// A plain service whose writes must finish even when the routine that asked for them stops.
class Store : public engine::AsyncOwner {
public:
    Task<> Write(Task<> disk) {
        co_await disk;
        ++written;
    }
    int written = 0;
};

TEST_F(TaskTest, StoppingARoutineDoesNotCutTheWorkOfAnotherOwner) {
    GameObject& object = GameObject::Create("saver");
    auto& behaviour = object.AddComponent<Waiter>();
    Store store;
    CompletionSource<> disk;
    bool routineResumed = false;
    behaviour.StartCoroutine([&]() -> Task<> {
        Task<> write = store.Write(disk.GetTask());
        co_await write;
        routineResumed = true;
    });
    // Both coroutines are waiting when the host goes inactive. The write belongs to the store and
    // still finishes, while the routine that awaited it is stopped and leaves its flag false.
    object.SetActive(false);
    disk.TrySetResult();
    app.RunFrames(2);
    EXPECT_EQ(store.written, 1);
    EXPECT_FALSE(routineResumed);
}

} // namespace
