/*
 * Moves simulated time forward and checks where tweened values stand and which callbacks have run.
 * The fixture holds the application and one target object; a test starts tweens on it, calls
 * Advance with a number of seconds and reads the transform or the recorded events. Linear easing
 * is set where a value halfway through is compared with a fixed number.
 */
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Application;
using engine::GameObject;
namespace Tweens = engine::Tweens;

class TweenTest : public ::testing::Test {
protected:
    // Members are initialised in order of declaration, so the application exists before the target
    // object is created.
    Application app;
    GameObject& object = GameObject::Create("target");
};

TEST_F(TweenTest, MoveReachesItsEndOnTimeAndCompletesOnce) {
    int completions = 0;
    Tweens::LocalMove(object.transform(), {100, 0}, 1.0).SetEase(engine::Ease::Linear).OnComplete([&] {
        ++completions;
    });
    app.Advance(0.5);
    EXPECT_NEAR(object.transform().LocalPosition().x, 50.0f, 0.01f);
    app.Advance(0.5);
    EXPECT_FLOAT_EQ(object.transform().LocalPosition().x, 100.0f);
    // Runs well past the end, where a second completion would show.
    app.Advance(1.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayReadsStartValueWhenTheTweenStarts) {
    Tweens::LocalMoveX(object.transform(), 10, 1.0).SetEase(engine::Ease::Linear).SetDelay(1.0);
    app.Advance(0.5);
    // Moved during the delay. At 1.5 s the tween is halfway from 5 to 10, hence 7.5; a start value
    // read at creation would give 5.
    object.transform().SetLocalPosition({5, 0});
    app.Advance(1.0);
    EXPECT_NEAR(object.transform().LocalPosition().x, 7.5f, 0.01f);
}

TEST_F(TweenTest, InfiniteYoyoGoesBackAndForth) {
    auto handle = Tweens::Scale(object.transform(), 2.0f, 1.0)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(-1, engine::LoopType::Yoyo);
    // One second up to 2, then half a second back down to 1.5; at two seconds the scale is 1
    // again.
    app.Advance(1.5);
    EXPECT_NEAR(object.transform().LocalScale().x, 1.5f, 0.01f);
    app.Advance(0.5);
    EXPECT_NEAR(object.transform().LocalScale().x, 1.0f, 0.01f);
    app.Advance(10.0);
    EXPECT_TRUE(handle.IsActive());
}

TEST_F(TweenTest, SequencePlaysAppendedJoinedAndCallbacksInOrder) {
    std::vector<std::string> events;
    GameObject& other = GameObject::Create("other");
    // The timeline: the move runs from 0 to 1 s with the joined tween beside it from 0 to 0.5 s,
    // the interval lasts until 1.5 s, where the callback is due, and the scale runs from there to
    // 2.5 s. The joined tween therefore reports before the move it was added after.
    Tweens::MakeSequence()
        .Append(Tweens::LocalMoveX(object.transform(), 10, 1.0).OnComplete([&] { events.push_back("move"); }))
        .Join(Tweens::LocalMoveY(other.transform(), 5, 0.5).OnComplete([&] { events.push_back("join"); }))
        .AppendInterval(0.5)
        .AppendCallback([&] { events.push_back("callback"); })
        .Append(Tweens::Scale(object.transform(), 3.0f, 1.0).OnComplete([&] { events.push_back("scale"); }))
        .Handle()
        .OnComplete([&] { events.push_back("sequence"); });
    app.Advance(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"join", "move"}));
    app.Advance(0.5);
    EXPECT_EQ(events.back(), "callback");
    // The scale tween begins only now, so the value is still untouched.
    EXPECT_FLOAT_EQ(object.transform().LocalScale().x, 1.0f);
    app.Advance(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"join", "move", "callback", "scale", "sequence"}));
}

TEST_F(TweenTest, ASequenceBoundToATargetThatIsGoneRunsNoneOfItsCallbacks) {
    struct Owner : engine::Behaviour {
        using Behaviour::Behaviour;
    };
    GameObject& holder = GameObject::Create("owner");
    Owner& owner = holder.AddComponent<Owner>();
    int callbacks = 0;
    Tweens::MakeSequence()
        .AppendInterval(0.5)
        .AppendCallback([&] { ++callbacks; })
        .Handle()
        .SetTarget(owner)
        .OnComplete([&] { ++callbacks; });
    app.Advance(0.25);
    // The owner goes at 0.25 s, before the callback is due at 0.5 s. Time then runs past the end
    // of the sequence, so both callbacks would have had their turn.
    GameObject::Destroy(holder);
    app.RunFrames(1);

    app.Advance(1.0);

    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, KillStopsAndKillWithCompleteJumpsToTheEnd) {
    int completions = 0;
    auto plain = Tweens::LocalMoveX(object.transform(), 100, 1.0).OnComplete([&] { ++completions; });
    app.Advance(0.25);
    plain.Kill();
    // No easing was set, so the position is recorded rather than worked out.
    float stoppedAt = object.transform().LocalPosition().x;
    app.Advance(1.0);
    EXPECT_FLOAT_EQ(object.transform().LocalPosition().x, stoppedAt);
    EXPECT_EQ(completions, 0);

    Tweens::LocalMoveY(object.transform(), 50, 1.0).OnComplete([&] { ++completions; });
    // The count is 1 because the first tween was already killed. Passing true moves the remaining
    // one to its end value and runs its completion callback.
    EXPECT_EQ(app.Tweens().KillTarget(object, true), 1);
    EXPECT_FLOAT_EQ(object.transform().LocalPosition().y, 50.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweenOfADestroyedTargetEndsQuietly) {
    Tweens::LocalMoveX(object.transform(), 100, 1.0);
    GameObject::Destroy(object);
    app.Advance(0.5); // would write into a freed transform without the target check
    // Only half the duration has passed, so the tween has not simply run out.
    EXPECT_EQ(app.Tweens().PlayingCount(), 0u);
}

} // namespace
