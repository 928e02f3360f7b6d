/*
 * Checks that the stored sound setting reaches the audio listener's volume each time the home
 * screen loads: 1 by default, 0 once 0 is stored, and 1 again after storing 1.
 */
#include "engine/audio/AudioListener.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/home/HomeFixture.h"
#include "game/shell/AudioManager.h"

#include <string>

namespace varmo::test {
namespace {

using HomeSoundTest = HomeFixture;

TEST_F(HomeSoundTest, TheHomeScreenHearsTheStoredSoundSettingEachTimeItOpens) {
    Boot();
    EXPECT_NE(Find("AudioManager")->GetComponent<AudioManager>(), nullptr);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f) << "sound is on by default";

    harness.settings.SetInt(std::string(PlayerPrefsHandler::SOUND_INT), 0);
    // The reload matters: the volume is expected to follow the setting when the screen opens.
    LoadHome();
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);

    harness.settings.SetInt(std::string(PlayerPrefsHandler::SOUND_INT), 1);
    LoadHome();
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
}

} // namespace
} // namespace varmo::test
