/*
 * Drives the chapter's melody, background sound and effects against a device that records its
 * calls instead of making sound. The fixture loads the clips, fills the static NodeParser lists
 * that ids index into, and creates the manager under the bench's root. Tests start and stop sounds
 * by id, advance the manual clock and then look at three things: the clip and volume of the
 * source, the id kept in the settings, and how often the device was asked to play a clip.
 */
#include "game/stage/AudioSorceManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/stage/StageBench.h"
#include "game/story/NodeParser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varmo {
namespace {

using CallKind = engine::SilentAudioDevice::CallKind;

// The chapter audio on the manual clock (60 frames a second), heard by a recording device, with the demo's
// two melodies and two ambience loops and two effects.
class AudioSorceManagerTest : public ::testing::Test {
protected:
    AudioSorceManagerTest() {
        // Made current before the manager and its audio sources are created further down.
        engine::AudioDevice::SetCurrent(&device);
        const std::string folder = std::string(VARMO_TEST_CONTENT_DIR) + "/audio/";
        for (const char* clip :
             {"melody_0", "melody_1", "ambience_0", "ambience_1", "effect_tap", "effect_door"}) {
            // The key has no folder or extension; entries, ClipOf and Starts all use this same
            // short name.
            NodeParser::content.clips[clip] = engine::AudioClip::FromFile(folder + clip + ".wav");
        }
        NodeParser::content.melodyData = {Melody("melody_0"), Melody("melody_1")};
        NodeParser::audioBackgroundsList = {Sound("ambience_0"), Sound("ambience_1")};
        NodeParser::audioEffectsList = {Sound("effect_tap"), Sound("effect_door")};
        audio = &AudioSorceManager::Create(*bench.root);
    }
    ~AudioSorceManagerTest() override {
        // The sources are taken down, with a frame to complete it, while the device is still
        // current. Only then are the static lists emptied and the device withdrawn.
        engine::GameObject::Destroy(*bench.root);
        bench.app.RunFrames(1);
        NodeParser::audioBackgroundsList.clear();
        NodeParser::audioEffectsList.clear();
        engine::AudioDevice::SetCurrent(nullptr);
    }

    static AudioEntry Melody(const std::string& clip) {
        AudioEntry entry;
        entry.audioClip = clip;
        return entry;
    }
    static AudioEnum Sound(const std::string& clip) {
        AudioEnum entry;
        entry.audioClip = clip;
        return entry;
    }

    // Unlike the static overload, which builds a list entry from a clip name, this one returns the
    // manager's live melody source.
    engine::AudioSource& Melody() const { return *audio->GetFields().audioSourceMelody; }
    engine::AudioSource& Back() const { return *audio->GetFields().audioSourceBack; }
    static std::string ClipOf(const engine::AudioSource& source) {
        return source.clip() ? source.clip()->Name() : "(none)";
    }
    // How many times a clip was started on the device.
    int Starts(const std::string& clip) const {
        // Counts over the whole life of the device, so a test with several rows has to subtract
        // the count it began with.
        int starts = 0;
        for (const auto& call : device.Calls()) {
            starts += call.kind == CallKind::Play && call.clip == clip;
        }
        return starts;
    }
    // The fallback of -2 keeps a setting that was never written apart from the -1 that stopping a
    // sound stores.
    int Stored(std::string (*key)()) const { return bench.settings.GetInt(key(), -2); }

    // Declared before the bench, so it is destroyed after it.
    engine::SilentAudioDevice device;
    test::StageBench bench;
    AudioSorceManager* audio = nullptr;
};

TEST_F(AudioSorceManagerTest, ChangesFadeTheOldClipDownAndTheNewOneUp) {
    // One frame step of slack: the fades move by the frame's time.
    constexpr float step = 1.0f / 60.0f + 0.001f;
    struct Check {
        // Seconds since the previous check, not since the change; the loop below adds them up.
        double after;
        const char* clip;
        float lowest;
        float highest;
    };
    struct Case {
        const char* name;
        // The melody that has faded in before the change, or -1 for a silent source.
        int before;
        int melody;
        std::vector<Check> checks;
    };
    // The fades move by about 1.0 of volume a second. In "A to B" the old clip is near 0.5 after
    // 0.5 s; by 0.95 s the new clip has taken over at 0.1 or less, at 1.45 s it is around half,
    // and from 1.9 s it rests just above 0.9. "A to A" expects no fade at all.
    const Case cases[] = {
        {"silent to A",
         -1,
         0,
         {{0.0, "(none)", 0.1f, 0.1f},
          {0.1, "melody_0", 0.15f, 0.25f},
          {0.65, "melody_0", 0.7f, 0.9f},
          {0.2, "melody_0", 0.9f, 0.9f + step}}},
        {"A to B",
         0,
         1,
         {{0.0, "melody_0", 1.0f, 1.0f},
          {0.5, "melody_0", 0.45f, 0.55f},
          {0.45, "melody_1", 0.0f, 0.1f},
          {0.5, "melody_1", 0.45f, 0.65f},
          {0.45, "melody_1", 0.9f, 0.9f + step},
          {1.0, "melody_1", 0.9f, 0.9f + step}}},
        {"A to A", 0, 0, {{0.0, "melody_0", 1.0f, 1.0f}, {1.0, "melody_0", 1.0f, 1.0f}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each row gets a new manager, so a row without an earlier melody really starts from an
        // empty source.
        engine::GameObject::Destroy(audio->gameObject());
        bench.app.RunFrames(1);
        audio = &AudioSorceManager::Create(*bench.root);
        if (test.before >= 0) {
            audio->PlaySoundMelody(test.before);
            // Long enough for the first melody to fade in from 0.1 to 0.9, which takes about 0.8
            // s.
            bench.app.Advance(1.0);
        }

        audio->PlaySoundMelody(test.melody);

        // Checked before the clock moves: the id is stored at once, not when the fade ends.
        EXPECT_EQ(Stored(&PlayerPrefsHandler::CURRENT_MELODY_SOUND_INT), test.melody);
        double at = 0.0;
        for (const Check& check : test.checks) {
            bench.app.Advance(check.after);
            at += check.after;
            SCOPED_TRACE(at);
            EXPECT_EQ(ClipOf(Melody()), check.clip);
            EXPECT_GE(Melody().volume(), check.lowest);
            EXPECT_LE(Melody().volume(), check.highest);
            EXPECT_EQ(Melody().isPlaying(), std::string(check.clip) != "(none)");
        }
    }
    // The device has seen all rows, but only "A to B" plays this clip, so the total must be one.
    EXPECT_EQ(Starts("melody_1"), 1) << "B starts once, after A has faded";
}

TEST_F(AudioSorceManagerTest, StoppingFadesTheBackgroundSoundOutRemovesItAndForgetsIt) {
    audio->PlaySoundBack(1);
    bench.app.Advance(1.0);
    ASSERT_EQ(ClipOf(Back()), "ambience_1");

    audio->StopSoundBack();

    // The setting is cleared immediately, while the sound itself is still fading.
    EXPECT_EQ(Stored(&PlayerPrefsHandler::CURRENT_BACKGROUND_SOUND_INT), -1);
    bench.app.Advance(0.5);
    // Half a second is 30 frames, or 0.3 of volume, which brings 0.9 down to about 0.6, between
    // the two limits.
    EXPECT_LT(Back().volume(), 0.9f - 0.2f) << "a step of 0.01 every frame";
    EXPECT_GT(Back().volume(), 0.1f);
    EXPECT_TRUE(Back().isPlaying());
    // Makes 90 frames in all, enough steps of 0.01 to use up the volume of 0.9 and have the clip
    // removed.
    bench.app.Advance(1.0);
    EXPECT_EQ(ClipOf(Back()), "(none)");
    EXPECT_FALSE(Back().isPlaying());
}

TEST_F(AudioSorceManagerTest, APlayDuringAStopEndsTheStopAndTheSoundAskedForIsHeard) {
    struct Case {
        const char* name;
        int played;
        const char* clip;
    };
    const Case cases[] = {{"another sound", 1, "ambience_1"}, {"the sound being stopped", 0, "ambience_0"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        engine::GameObject::Destroy(audio->gameObject());
        bench.app.RunFrames(1);
        audio = &AudioSorceManager::Create(*bench.root);
        // Needed because the first row also plays ambience_0, which is the clip counted in the
        // second row.
        const int startsBefore = Starts(test.clip);
        audio->PlaySoundBack(0);
        bench.app.Advance(1.0);
        audio->StopSoundBack();
        // Twelve frames of the stop, so the volume is about 0.12 lower and the clip is still on
        // the source.
        bench.app.Advance(0.2);
        const float stoppedTo = Back().volume();

        audio->PlaySoundBack(test.played);

        EXPECT_EQ(Stored(&PlayerPrefsHandler::CURRENT_BACKGROUND_SOUND_INT), test.played);
        EXPECT_FLOAT_EQ(Back().volume(), stoppedTo) << "the volume goes on from where the stop left it";
        // Long enough for the interrupted stop to have run to its end; had it carried on, the clip
        // would be gone by now.
        bench.app.Advance(3.0);
        EXPECT_EQ(ClipOf(Back()), test.clip);
        EXPECT_TRUE(Back().isPlaying());
        EXPECT_GE(Back().volume(), 0.9f);
        // In the second row the play at the start is the one counted, so asking again for the
        // sound being stopped must not start it anew.
        EXPECT_EQ(Starts(test.clip) - startsBefore, 1);
    }
}

TEST_F(AudioSorceManagerTest, ASecondEffectCutsTheFirst) {
    audio->PlaySoundEffect(1);
    bench.app.RunFrames(1);
    // Both effects share one source, so the second clip replaces the first, which was started a
    // frame earlier.
    audio->PlaySoundEffect(0);

    const auto& effect = *audio->GetFields().audioSourceEffect;
    EXPECT_EQ(ClipOf(effect), "effect_tap");
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_EQ(Starts("effect_door"), 1);
    EXPECT_EQ(Starts("effect_tap"), 1);
}

TEST_F(AudioSorceManagerTest, WithSoundOffTheIdsAreKeptAndNothingPlays) {
    bench.settings.SetInt(std::string(PlayerPrefsHandler::SOUND_INT), 0);

    audio->PlaySoundMelody(1);
    audio->PlaySoundBack(0);
    audio->PlaySoundEffect(0);
    bench.app.Advance(1.0);

    EXPECT_EQ(Stored(&PlayerPrefsHandler::CURRENT_MELODY_SOUND_INT), 1);
    EXPECT_EQ(Stored(&PlayerPrefsHandler::CURRENT_BACKGROUND_SOUND_INT), 0);
    EXPECT_EQ(ClipOf(Melody()), "(none)");
    EXPECT_EQ(ClipOf(Back()), "(none)");
    // Looks at every call since the fixture was built, so even a play that was cut short would be
    // found.
    for (const auto& call : device.Calls()) {
        EXPECT_NE(call.kind, CallKind::Play) << call.clip;
    }
}

TEST_F(AudioSorceManagerTest, AnIdOutsideItsListIsRefusedBeforeItIsStored) {
    // Valid ids go in first, so that a refused id can be seen to leave both the setting and the
    // sound as they were.
    audio->PlaySoundMelody(0);
    audio->PlaySoundBack(1);

    audio->PlaySoundMelody(2);
    // Stopping stores -1 as "no sound", yet as an id to play it is refused like any other outside
    // the list.
    audio->PlaySoundBack(-1);
    audio->PlaySoundEffect(9);
    bench.app.Advance(1.0);

    EXPECT_EQ(Stored(&PlayerPrefsHandler::CURRENT_MELODY_SOUND_INT), 0);
    EXPECT_EQ(Stored(&PlayerPrefsHandler::CURRENT_BACKGROUND_SOUND_INT), 1);
    EXPECT_EQ(ClipOf(Melody()), "melody_0");
    EXPECT_EQ(ClipOf(Back()), "ambience_1");
    EXPECT_TRUE(bench.log.Contains(engine::LogLevel::Error, "no melody 2"));
    EXPECT_TRUE(bench.log.Contains(engine::LogLevel::Error, "no sound effect 9"));
}

} // namespace
} // namespace varmo
