#include "engine/audio/AudioListener.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/home/HomeFixture.h"
#include "game/scenes/HomeBottomBar.h"
#include "game/shell/BotPanelToggle.h"
#include "game/shell/NotificationSnackBar.h"

#include <array>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace varmo::test {
namespace {

class HomeShellTest : public HomeFixture {
protected:
    static constexpr std::array<const char*, 4> Panels{"HomePanel", "ProfilePanel", "AchievementsPanel",
                                                       "SettingsPanel"};

    BotPanelToggle& Bar() { return Component<BotPanelToggle>("BotPanel"); }
    // The one panel shown, or -1 when none or several are.
    int ShownPanel() {
        int shown = -1;
        for (std::size_t index = 0; index < Panels.size(); ++index) {
            if (Shown(Panels[index])) {
                if (shown != -1) {
                    return -1;
                }
                shown = static_cast<int>(index);
            }
        }
        return shown;
    }
    bool TapTab(int index) { return engine::ui::Tap(Object(fmt::format("BotPanel/Tab{0}", index))); }
    std::string SnackBarHeader() {
        const NotificationSnackBar* bar =
            harness.SingletonObject("SnackBarArea/SnackBar")->GetComponent<NotificationSnackBar>();
        return bar && bar->gameObject().activeSelf() ? bar->header()->text() : "";
    }
};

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
    EXPECT_FALSE(Shown("BotPanel"));
    pressBack();
    EXPECT_FALSE(Shown("BookDetailedPanel"));
    EXPECT_TRUE(Shown("BotPanel"));
    pressBack();
    EXPECT_EQ(harness.ActiveScene(), HomescreenScene::Name);
}

// The bar's tabs change the panel; a section still to come says so; a panel shown again starts at its top.
TEST_F(HomeShellTest, TheBottomBarChangesPanelsAndTheSectionsToComeSaySo) {
    // Two started books fill "your books", so that the library is taller than the screen.
    harness.settings.SetString(PlayerPrefsHandler::BOOK_READ_ORDER_STR, "0|1");
    Boot();
    EXPECT_EQ(Bar().currentPanel(), HomeBottomBar::Library);
    EXPECT_EQ(ShownPanel(), HomeBottomBar::Library);
    engine::ScrollRect& scroll = Component<engine::ScrollRect>("HomePanel/HomeScroll");
    ASSERT_TRUE(scroll.CanScroll(engine::Axis::Vertical));
    scroll.SetNormalizedPosition(engine::Axis::Vertical, 0.0f);

    for (int panel : {HomeBottomBar::Profile, HomeBottomBar::Achievements, HomeBottomBar::Settings}) {
        SCOPED_TRACE(Panels[static_cast<std::size_t>(panel)]);
        harness.SingletonObject("SnackBarArea/SnackBar")->SetActive(false);
        ASSERT_TRUE(TapTab(panel));
        EXPECT_EQ(Bar().currentPanel(), panel);
        EXPECT_EQ(ShownPanel(), panel);
        EXPECT_EQ(SnackBarHeader(), "Coming soon");
    }
    harness.SingletonObject("SnackBarArea/SnackBar")->SetActive(false);
    ASSERT_TRUE(TapTab(HomeBottomBar::Library));
    EXPECT_EQ(ShownPanel(), HomeBottomBar::Library);
    EXPECT_EQ(SnackBarHeader(), "");
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(engine::Axis::Vertical), 1.0f);
}

// Sideways swipes move to the neighbouring panel, also over the library's vertical scroll; there is none
// before the first or after the last. Each load of the home screen starts on the library.
TEST_F(HomeShellTest, SwipesMoveBetweenNeighbouringPanelsAndEachLoadStartsOnTheLibrary) {
    Boot();
    engine::GameObject& libraryScroll = Object("HomePanel/HomeScroll");
    ASSERT_TRUE(engine::ui::Drag(libraryScroll, {400.0f, 0.0f}));
    EXPECT_EQ(ShownPanel(), HomeBottomBar::Library);
    ASSERT_TRUE(engine::ui::Drag(libraryScroll, {-400.0f, 0.0f}));
    EXPECT_EQ(ShownPanel(), HomeBottomBar::Profile);
    ASSERT_TRUE(engine::ui::Drag(Object("ProfilePanel"), {-400.0f, 0.0f}));
    ASSERT_TRUE(engine::ui::Drag(Object("AchievementsPanel"), {-400.0f, 0.0f}));
    EXPECT_EQ(ShownPanel(), HomeBottomBar::Settings);
    ASSERT_TRUE(engine::ui::Drag(Object("SettingsPanel"), {-400.0f, 0.0f}));
    EXPECT_EQ(ShownPanel(), HomeBottomBar::Settings);
    // An upward drag is no swipe between panels.
    ASSERT_TRUE(engine::ui::Drag(Object("SettingsPanel"), {0.0f, 400.0f}));
    EXPECT_EQ(ShownPanel(), HomeBottomBar::Settings);
    ASSERT_TRUE(engine::ui::Drag(Object("SettingsPanel"), {400.0f, 0.0f}));
    EXPECT_EQ(ShownPanel(), HomeBottomBar::Achievements);

    LoadHome();
    EXPECT_EQ(Bar().currentPanel(), HomeBottomBar::Library);
    EXPECT_EQ(ShownPanel(), HomeBottomBar::Library);
}

// The achievements tab carries a dot while a reached achievement waits to be claimed.
TEST_F(HomeShellTest, TheAchievementsTabShowsADotWhileARewardWaits) {
    Boot();
    const std::string dot = fmt::format("BotPanel/Tab{0}/NotificationIcon", int{HomeBottomBar::Achievements});
    // A fresh reader has reached the welcome achievement.
    EXPECT_TRUE(Shown(dot));
    harness.Await(Manager().GiveAchievementReward("SetupVarmo"));
    LoadHome();
    EXPECT_FALSE(Shown(dot));
    harness.Await(Manager().UnlockAchievementState("FirstChapter"));
    LoadHome();
    EXPECT_TRUE(Shown(dot));
}

} // namespace
} // namespace varmo::test
