/*
 * Follows the effects of lost health over game time: the bloody frame, the blur, the heartbeat
 * sound, the ducked music, healing and death. The fixture builds the images and sounds and hands
 * them over in fields; Make adds the component and counts deaths. Each test then sets a health
 * value and advances the application, so the numbers depend on frame time and many are compared
 * with a tolerance.
 */
#include "game/ui/ScreenDamage.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/ui/Image.h"
#include "game/shell/ShellTestScene.h"

#include <filesystem>

namespace varmo {
namespace {

class ScreenDamageTest : public test::ShellTestScene {
protected:
    ScreenDamageTest() {
        // Made current before the sources are created and played, so the tests need no sound
        // hardware.
        engine::AudioDevice::SetCurrent(&audio);
        fields.bloodyFrame = &AddObject("BloodyFrame", {1080.0f, 1920.0f}).AddComponent<engine::Image>();
        fields.blurImage = &AddObject("Blur", {1080.0f, 1920.0f}).AddComponent<engine::Image>();
        const auto clip = engine::AudioClip::FromFile(
            (std::filesystem::path(VARMO_TEST_CONTENT_DIR) / "audio" / "effect_tap.wav").string());
        pulse = &engine::GameObject::Create("Pulse").AddComponent<engine::AudioSource>();
        pulse->SetClip(clip);
        // A looping clip does not end by itself, so a stopped pulse means that something stopped
        // it.
        pulse->SetLoop(true);
        music = &engine::GameObject::Create("Music").AddComponent<engine::AudioSource>();
        music->SetClip(clip);
        music->SetLoop(true);
        // Below full volume, so that coming back to the music's own level can be told from coming
        // back to 1.
        music->SetVolume(0.8f);
        music->Play();
        fields.pulseSound = pulse;
        fields.audiosToFade = {music};
    }

    ScreenDamage& Make() {
        ScreenDamage& damage = AddObject("ScreenDamage", {10.0f, 10.0f}).AddComponent<ScreenDamage>(fields);
        damage.deathEvent.Subscribe([this] { ++deaths; });
        // One frame lets the component set up its initial state before a test reads it.
        app.RunFrames(1);
        return damage;
    }

    engine::SilentAudioDevice audio;
    ScreenDamage::Fields fields;
    engine::AudioSource* pulse = nullptr;
    engine::AudioSource* music = nullptr;
    int deaths = 0;
};

TEST_F(ScreenDamageTest, CriticalHealthPulsesThenHealsAfterTheDelayUntilTheFrameGoes) {
    ScreenDamage& damage = Make();
    EXPECT_FALSE(fields.bloodyFrame->enabled());
    damage.SetCurrentHealth(5.0f);
    EXPECT_TRUE(fields.bloodyFrame->enabled());
    EXPECT_TRUE(damage.isPulsing());
    EXPECT_TRUE(pulse->isPlaying());
    // The frame's alpha is the missing share of health: 1 - 5 / 100 = 0.95.
    EXPECT_NEAR(fields.bloodyFrame->alpha(), 0.95f, 1e-5f);
    app.Advance(1.0);
    // The heartbeat is up and the music ducked towards 0.3 meanwhile.
    EXPECT_NEAR(pulse->volume(), 1.0f, 1e-3f);
    EXPECT_NEAR(music->volume(), 0.3f, 1e-3f);
    EXPECT_NEAR(damage.CurrentHealth(), 5.0f, 1e-5f);
    // 2.1 s after the hit, just past the delay of 2 s.
    app.Advance(1.1);
    EXPECT_TRUE(damage.isHealing());
    // Healing began 2 s after the hit, at 20 per second.
    app.Advance(1.0);
    // After 3.1 s healing has run for 1.1 s: 5 + 22 = 27. The tolerance of 1 equals 0.05 s of
    // healing and absorbs frame steps.
    EXPECT_NEAR(damage.CurrentHealth(), 5.0f + 20.0f * 1.1f, 1.0f);
    EXPECT_FALSE(damage.isPulsing());
    // The missing 95 takes 4.75 s to heal, so health is full 6.75 s after the hit; at 7.1 s it
    // must have stopped at exactly 100.
    app.Advance(4.0);
    EXPECT_EQ(damage.CurrentHealth(), 100.0f);
    EXPECT_FALSE(damage.isHealing());
    EXPECT_FALSE(fields.bloodyFrame->enabled());
    // The heartbeat faded out and the music came back to its own volume.
    EXPECT_FALSE(pulse->isPlaying());
    EXPECT_NEAR(music->volume(), 0.8f, 1e-5f);
}

TEST_F(ScreenDamageTest, AHitWhileHealingStopsItAndRestartsTheDelay) {
    ScreenDamage& damage = Make();
    damage.SetCurrentHealth(40.0f);
    app.Advance(2.5);
    ASSERT_TRUE(damage.isHealing());
    // Half a second of healing has brought health to about 50. The value is read back because it
    // depends on the frame steps.
    const float beforeHit = damage.CurrentHealth();
    damage.SetCurrentHealth(beforeHit - 20.0f);
    EXPECT_FALSE(damage.isHealing());
    // 1.9 s is inside the restarted delay and the next 0.2 s passes it; counted from the first
    // hit, the delay would be long over.
    app.Advance(1.9);
    EXPECT_FALSE(damage.isHealing());
    EXPECT_NEAR(damage.CurrentHealth(), beforeHit - 20.0f, 1e-5f);
    app.Advance(0.2);
    EXPECT_TRUE(damage.isHealing());
}

TEST_F(ScreenDamageTest, ZeroHealthRaisesDeathPaintsTheFrameBlackAndNeverHeals) {
    ScreenDamage& damage = Make();
    // The first hit ducks the music, and one second lets it reach 0.3 before death.
    damage.SetCurrentHealth(8.0f);
    app.Advance(1.0);
    damage.SetCurrentHealth(-3.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(damage.CurrentHealth(), 0.0f);
    EXPECT_EQ(fields.bloodyFrame->color(), engine::Color::Black());
    EXPECT_FALSE(damage.isPulsing());
    // Well past the healing delay, so health that stays at 0 shows that death rules healing out.
    app.Advance(5.0);
    EXPECT_EQ(damage.CurrentHealth(), 0.0f);
    EXPECT_FALSE(pulse->isPlaying());
    // The ducked music stays down at death.
    EXPECT_NEAR(music->volume(), 0.3f, 1e-3f);
}

TEST_F(ScreenDamageTest, AHitFlashesTheBlurWhichHoldsAndFallsAway) {
    ScreenDamage& damage = Make();
    damage.SetCurrentHealth(70.0f);
    EXPECT_TRUE(fields.blurImage->enabled());
    app.Advance(0.2);
    EXPECT_FLOAT_EQ(fields.blurImage->alpha(), 1.0f);
    // It rises at 5 per second; from 1.9 (0.38 s) it holds 0.1 s still rising, then falls at 5 per second.
    app.Advance(0.75);
    // The value peaks at 1.9 + 0.5 = 2.4 at 0.48 s; by 0.95 s it has fallen 2.35, to about 0.05.
    // It runs out near 0.96 s, before the next check.
    EXPECT_LT(fields.blurImage->alpha(), 0.5f);
    app.Advance(0.2);
    EXPECT_FALSE(fields.blurImage->enabled());
    // A rise of the health (healing) does not flash it.
    damage.SetCurrentHealth(80.0f);
    EXPECT_FALSE(fields.blurImage->enabled());
}

TEST_F(ScreenDamageTest, ShowDamageShowsTheFrameWithoutChangingHealthAndFadesItLater) {
    ScreenDamage& damage = Make();
    // The argument is read as a health level, not as an amount lost: 1 - 25 / 100 gives 0.75.
    damage.ShowDamage(25.0f);
    EXPECT_EQ(damage.CurrentHealth(), 100.0f);
    EXPECT_TRUE(fields.bloodyFrame->enabled());
    EXPECT_NEAR(fields.bloodyFrame->alpha(), 0.75f, 1e-5f);
    app.Advance(1.9);
    EXPECT_NEAR(fields.bloodyFrame->alpha(), 0.75f, 1e-5f);
    app.Advance(1.2);
    // At 3.1 s, past the same 2 s wait, less than half of the starting alpha may remain.
    EXPECT_LT(fields.bloodyFrame->alpha(), 0.75f * 0.5f);
}

} // namespace
} // namespace varmo
