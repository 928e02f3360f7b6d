/*
 * Plays the camera's special effects on a manual clock and checks the three things an effect can
 * touch: the phone's vibrator, the camera's position and the opacity of the red overlay. An effect
 * starts through SetSpecialEffect, and its end arrives as CameraController::NodeFinished, which
 * the fixture counts in finishedCount. Effects with nothing to wait for raise it inside the call;
 * the others need the clock to be advanced past their time. The phone reaches the effects through
 * the static DeviceServices, so it is published before a test and withdrawn after it.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/RandomSource.h"
#include "engine/ui/CanvasGroup.h"
#include "game/shell/DeviceServices.h"
#include "game/stage/CameraController.h"
#include "game/stage/StageBench.h"
#include "game/stage/VisualEffectHandler.h"
#include "game/ui/VibraHands.h"
#include "platform/device/RecordingVibrator.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace varmo {
namespace {

using platform::RecordingVibrator;

// The stage on the manual clock with a phone whose vibrations are recorded.
class VisualEffectsTest : public ::testing::Test {
protected:
    // The fixed seed makes a shake's offsets the same on each run, which keeps the check that x
    // has moved from failing by chance. The opacity starts at 0 so that a bleed's rise can be
    // measured.
    VisualEffectsTest() {
        // Another suite may have asked a device without a vibrator already.
        VibraHands::Reset();
        DeviceServices::Publish(nullptr, &phone);
        CameraController::Setup setup;
        setup.shakeRandom = std::make_shared<engine::RandomSource>(7);
        camera = &CameraController::Create(*bench.root, std::move(setup));
        Effects().GetFields().canvasGroup->SetAlpha(0.0f);
        finished = CameraController::NodeFinished.SubscribeScoped([this] { ++finishedCount; });
    }
    // DeviceServices holds a plain pointer to the phone member. The destructor body runs before
    // the members are destroyed, so the pointer is gone before the phone is.
    ~VisualEffectsTest() override {
        DeviceServices::Reset();
        VibraHands::Reset();
    }

    VisualEffectHandler& Effects() const { return *camera->Effects(); }
    engine::GameObject& RedOverlay() const { return *Effects().GetFields().redOverlay; }
    float Opacity() const { return Effects().GetFields().canvasGroup->alpha(); }
    engine::Vector3 CameraAt() const { return camera->transform().LocalPosition(); }

    test::StageBench bench;
    RecordingVibrator phone{{true, true, 30}};
    CameraController* camera = nullptr;
    int finishedCount = 0;
    engine::Event<>::ScopedSubscription finished;
};

TEST_F(VisualEffectsTest, TheBorderAndOverlayBleedsShowNothingAndEndInsideTheCall) {
    for (SpecialEffectType effect : {SpecialEffectType::BleedBorder, SpecialEffectType::BleedOverlay}) {
        SCOPED_TRACE(static_cast<int>(effect));
        finishedCount = 0;
        camera->SetSpecialEffect(effect, 2.0f);
        EXPECT_EQ(finishedCount, 1);
        EXPECT_FALSE(RedOverlay().activeSelf());
        EXPECT_FLOAT_EQ(Opacity(), 0.0f);
        EXPECT_TRUE(phone.Calls().empty());
    }
}

// 0.4567 s is 456.7 ms and is cut to 456, not rounded to 457.
TEST_F(VisualEffectsTest, AVibrationPlaysItsTimeInMillisecondsAtTheDefaultAmplitudeAndEndsAtOnce) {
    camera->SetSpecialEffect(SpecialEffectType::Vibrate, 0.4567f);

    EXPECT_EQ(finishedCount, 1);
    ASSERT_EQ(phone.Calls().size(), 1u);
    EXPECT_EQ(phone.Calls()[0].timings, std::vector<std::int64_t>{456});
    EXPECT_EQ(phone.Calls()[0].amplitudes, std::vector<int>{platform::Vibrator::DefaultAmplitude});
    EXPECT_EQ(CameraAt().x, 0.0f) << "a vibration does not shake";
}

// The shake moves x and y by at most shakeStrength around the position it started from and leaves
// z alone. At 0.3 + 1.6 = 1.9 seconds it still runs, at 2.1 it has ended. The last comparisons are
// exact because the start position must be restored, not just approached.
TEST_F(VisualEffectsTest, AShakeVibratesJittersTheStageForItsTimeAndEndsExactlyAtTheOrigin) {
    camera->transform().SetLocalPosition({1.25f, -0.5f, -10.0f});

    camera->SetSpecialEffect(SpecialEffectType::ScreenShake, 2.0f);

    ASSERT_EQ(phone.Calls().size(), 1u);
    EXPECT_EQ(phone.Calls()[0].timings, std::vector<std::int64_t>{2000});
    bench.app.Advance(0.3);
    const engine::Vector3 during = CameraAt();
    EXPECT_NE(during.x, 1.25f);
    EXPECT_LE(std::abs(during.x - 1.25f), VisualEffectHandler::shakeStrength);
    EXPECT_LE(std::abs(during.y + 0.5f), VisualEffectHandler::shakeStrength);
    EXPECT_EQ(during.z, -10.0f);
    bench.app.Advance(1.6);
    EXPECT_EQ(finishedCount, 0);
    bench.app.Advance(0.2);
    EXPECT_EQ(finishedCount, 1);
    EXPECT_EQ(CameraAt().x, 1.25f);
    EXPECT_EQ(CameraAt().y, -0.5f);
    EXPECT_EQ(CameraAt().z, -10.0f);
}

// Each call builds its own camera with a new generator seeded 42 and samples x after every third
// frame, five times. The 60 frames at the end keep the first shake apart from the second.
TEST_F(VisualEffectsTest, AShakeWithTheSameSeedJittersTheSameWay) {
    const auto shakeOnce = [this] {
        std::vector<float> path;
        // Both shakes start on a frame of the same length.
        bench.app.RunFrames(1);
        CameraController& stage = CameraController::Create(*bench.root, [] {
            CameraController::Setup setup;
            setup.shakeRandom = std::make_shared<engine::RandomSource>(42);
            return setup;
        }());
        stage.SetSpecialEffect(SpecialEffectType::ScreenShake, 0.5f);
        for (int frame = 0; frame < 5; ++frame) {
            bench.app.RunFrames(3);
            path.push_back(stage.transform().LocalPosition().x);
        }
        bench.app.RunFrames(60);
        return path;
    };
    EXPECT_EQ(shakeOnce(), shakeOnce());
}

// For one second the peak lies at 0.5. The checks fall at 0.25 (about half way up), 0.52 (just
// past the peak), 0.92 (still fading, overlay shown) and 1.07 (ended and hidden). The wide bounds
// leave room for the frame length and the shape of the curve.
TEST_F(VisualEffectsTest, ATransparentBleedRisesOverHalfItsTimeFallsOverTheOtherHalfThenEnds) {
    camera->SetSpecialEffect(SpecialEffectType::BleedTransparent, 1.0f);

    EXPECT_TRUE(RedOverlay().activeSelf());
    bench.app.Advance(0.25);
    EXPECT_GT(Opacity(), 0.2f);
    EXPECT_LT(Opacity(), 0.8f);
    bench.app.Advance(0.27);
    EXPECT_GT(Opacity(), 0.9f);
    bench.app.Advance(0.4);
    EXPECT_EQ(finishedCount, 0);
    EXPECT_TRUE(RedOverlay().activeSelf());
    bench.app.Advance(0.15);
    EXPECT_EQ(finishedCount, 1);
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
    EXPECT_FALSE(RedOverlay().activeSelf());
    EXPECT_TRUE(phone.Calls().empty());
}

// The effect must report its end even when it cannot play, or a story node waiting for
// NodeFinished would be stuck.
TEST_F(VisualEffectsTest, AnEffectWithoutTheStageItNeedsIsLoggedAndStillEnds) {
    engine::GameObject::Destroy(RedOverlay());
    bench.app.RunFrames(1);

    camera->SetSpecialEffect(SpecialEffectType::BleedTransparent, 1.0f);

    EXPECT_EQ(finishedCount, 1);
    EXPECT_TRUE(bench.log.Contains(engine::LogLevel::Error, "no red overlay"));
}

TEST_F(VisualEffectsTest, APhoneWithoutAVibratorStillShakes) {
    RecordingVibrator none({false, false, 30});
    // VibraHands remembers what it learned about the device, so it is reset before the other phone
    // is published.
    VibraHands::Reset();
    DeviceServices::Publish(nullptr, &none);

    camera->SetSpecialEffect(SpecialEffectType::ScreenShake, 0.5f);
    bench.app.Advance(0.6);

    EXPECT_TRUE(none.Calls().empty());
    EXPECT_EQ(finishedCount, 1);
}

} // namespace
} // namespace varmo
