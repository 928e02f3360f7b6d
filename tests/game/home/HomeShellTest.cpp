#include "engine/audio/AudioListener.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/home/HomeFixture.h"

#include <gtest/gtest.h>

namespace varmo::test {
namespace {

class HomeShellTest : public HomeFixture {};

// Each entry into the home screen counts towards the rate-the-app flow, and a stored "sound" of 0 mutes the
// game as soon as the home screen is shown.
TEST_F(HomeShellTest, TheHomeScreenCountsItsEntriesAndAppliesTheStoredSound) {
    harness.settings.SetInt(PlayerPrefsHandler::SOUND_INT, 0);
    Boot();
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
    const int first = harness.settings.GetInt(PlayerPrefsHandler::RATE_GAME_INT, 0);
    LoadHome();
    EXPECT_EQ(harness.settings.GetInt(PlayerPrefsHandler::RATE_GAME_INT, 0), first + 1);
    harness.settings.SetInt(PlayerPrefsHandler::SOUND_INT, 1);
    LoadHome();
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
}

// The back key closes a pop-up, then the book page; on the home screen itself it closes nothing.
TEST_F(HomeShellTest, TheBackKeyClosesThePopUpThenTheBookPage) {
    Boot();
    auto pressBack = [&] {
        harness.app.GetInput().QueueKey(engine::Key::Back);
        harness.app.RunFrames(2);
    };
    Open(Amber);
    ASSERT_TRUE(Shown("BookDetailedPanel"));
    Find("RestartPopUp")->SetActive(true);
    pressBack();
    EXPECT_FALSE(Shown("RestartPopUp"));
    EXPECT_TRUE(Shown("BookDetailedPanel"));
    pressBack();
    EXPECT_FALSE(Shown("BookDetailedPanel"));
    pressBack();
    EXPECT_EQ(harness.ActiveScene(), HomescreenScene::Name);
}

} // namespace
} // namespace varmo::test
