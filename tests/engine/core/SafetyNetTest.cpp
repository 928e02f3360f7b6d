/*
 * Throws from lifecycle callbacks, event handlers, timed routines and tween completions, and
 * checks that the engine logs each error and carries on. Every test opens a LogCapture before it
 * triggers anything, then runs a healthy neighbour, such as a second object, handler or tween,
 * next to the one that throws. The captured text shows where the error came from, and the
 * neighbour's count or value shows that its work was not cut short.
 */
#include "engine/async/Awaitables.h"
#include "engine/async/Task.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/events/Event.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using engine::Application;
using engine::GameObject;
using engine::LogLevel;

// Throws from the callback it is told to, and counts the calls that got through.
class Faulty : public engine::Behaviour {
public:
    Faulty(GameObject& owner, std::string failing) : Behaviour(owner), _failing(std::move(failing)) {}
    void Awake() override { Maybe("Awake"); }
    void OnEnable() override { Maybe("OnEnable"); }
    void Start() override { Maybe("Start"); }
    void Update() override {
        Maybe("Update");
        // Comes after the possible throw, so the count stays 0 when Update is the failing
        // callback.
        ++updates;
    }
    void LateUpdate() override { Maybe("LateUpdate"); }
    void OnDisable() override { Maybe("OnDisable"); }
    void OnDestroy() override { Maybe("OnDestroy"); }
    void OnApplicationQuit() override { Maybe("OnApplicationQuit"); }

    int updates = 0;

private:
    // The text thrown here is what the log is searched for. With "Start" it is "broken Start",
    // logged as "Start of 'FaultyObject': broken Start".
    void Maybe(const std::string& callback) {
        if (callback == _failing) {
            throw std::runtime_error("broken " + callback);
        }
    }
    std::string _failing;
};

class Counter : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    void Update() override { ++updates; }
    int updates = 0;
};

class SafetyNet : public ::testing::TestWithParam<const char*> {};

// Every lifecycle callback that throws is logged with its object's name; the program, the other objects and
// the thrower's next frames go on.
TEST_P(SafetyNet, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    // Declared before the application, so it is destroyed after it and also covers the
    // application's own start and end.
    engine::LogCapture log;
    Application app;
    const std::string callback = GetParam();
    GameObject& faulty = GameObject::Create("FaultyObject");
    auto& thrower = faulty.AddComponent<Faulty>(callback);
    auto& bystander = GameObject::Create("Bystander").AddComponent<Counter>();
    // The steps from here on reach each callback in the parameter list: frames for Start and the
    // updates, switching off and on for OnDisable and OnEnable, then quit, and finally
    // destruction. Awake already ran when the component was added.
    app.RunFrames(3);
    faulty.SetActive(false);
    faulty.SetActive(true);
    app.NotifyQuit();
    // Only its own failing callback is skipped: the thrower's other frames still ran.
    EXPECT_EQ(thrower.updates, callback == std::string("Update") ? 0 : 3);
    GameObject::Destroy(faulty);
    app.RunFrames(1);

    EXPECT_TRUE(log.Contains(LogLevel::Error, callback + " of 'FaultyObject': broken " + callback));
    // Three frames before the quit notice and one after it, none of them lost to the thrower.
    EXPECT_EQ(bystander.updates, 4);
}

// The last argument names each case after its callback, so a failure shows which one broke.
INSTANTIATE_TEST_SUITE_P(Callbacks, SafetyNet,
                         ::testing::Values("Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable",
                                           "OnDestroy", "OnApplicationQuit"),
                         [](const auto& info) { return std::string(info.param); });

TEST(SafetyNetEvents, ThrowingHandlerIsSkippedAndTheOthersStillRun) {
    engine::LogCapture log;
    engine::Event<int> event;
    int heard = 0;
    // Subscribed first, so it throws before the second handler has had its turn. Both raises still
    // reach that one, giving 2 + 3 = 5.
    event.Subscribe([](int) { throw std::runtime_error("bad handler"); });
    event.Subscribe([&](int value) { heard += value; });
    event.Raise(2);
    event.Raise(3);
    EXPECT_EQ(heard, 5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "an event handler: bad handler"));
}

TEST(SafetyNetRoutines, ThrowingRoutineIsLoggedWithItsObjectAndEndsAsStopped) {
    engine::LogCapture log;
    Application app;
    auto& owner = GameObject::Create("Routined").AddComponent<Counter>();
    engine::Task<void> routine = owner.StartCoroutine([]() -> engine::Task<void> {
        co_await engine::NextFrame();
        throw std::runtime_error("routine broke");
    });
    app.RunFrames(3);
    ASSERT_TRUE(routine.IsCompleted());
    // The error has gone to the log, so the task ends as cancelled and not as faulted.
    EXPECT_TRUE(routine.IsCancelled());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a timed routine of 'Routined': routine broke"));
    // The owner missed none of the three frames, including the one in which its routine threw.
    EXPECT_EQ(owner.updates, 3);
}

TEST(SafetyNetTweens, ThrowingCompletionDoesNotStopOtherTweens) {
    engine::LogCapture log;
    Application app;
    float first = 0.0f;
    float second = 0.0f;
    // Ends at 0.1 s, halfway through the second tween, so that one has to keep running after the
    // exception to reach 1.0 at 0.2 s.
    engine::Tweens::Value(0.0f, 1.0f, 0.1, [&](float value) { first = value; }).OnComplete([] {
        throw std::runtime_error("completion broke");
    });
    engine::Tweens::Value(0.0f, 1.0f, 0.2, [&](float value) { second = value; });
    app.Advance(0.5);
    EXPECT_FLOAT_EQ(second, 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "completion broke"));
}

} // namespace
