/*
 * Tests the shell pieces inside the started program instead of on a bare canvas. Each test boots
 * the harness, calls the manager or creates a component, and then inspects the singleton's overlay
 * and snack bar, the active scene or the recorded analytics events. Four tests need the boot to
 * reach the first scene; the other seeds a server-stop flag so that start-up halts at its pop-up.
 * Some results are there at once, while others need frames, a wait or an awaited call first.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/content/SpriteLibrary.h"
#include "game/model/EnumName.h"
#include "game/shell/BotPanelToggle.h"
#include "game/shell/DeviceServices.h"
#include "game/shell/EventOnCreate.h"
#include "game/shell/LoadSceneController.h"
#include "game/shell/LoaderCircleAnimation.h"
#include "game/shell/NotDoneSection.h"
#include "game/shell/NotificationSnackBar.h"
#include "game/support/StartupHarness.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace varmo {
namespace {

// The loader and the snack bar as the facade drives them, on the singleton the program builds.
class FacadeShellTest : public ::testing::Test {
protected:
    // Looks the bar up by its path under the singleton and dereferences it unchecked, so it may be
    // called only after the harness has booted.
    NotificationSnackBar& SnackBar() const {
        return *harness.SingletonObject("SnackBarArea/SnackBar")->GetComponent<NotificationSnackBar>();
    }

    // Returns true if either analytics sink holds an event of that name. It does not tell which of
    // the two received it.
    bool AnalyticsEvent(const std::string& name) const {
        for (const auto* sink : {&harness.productAnalytics, &harness.hostedAnalytics}) {
            for (const auto& event : sink->Events()) {
                if (event.name == name) {
                    return true;
                }
            }
        }
        return false;
    }

    // The test framework constructs the fixture anew for each test, so scenes, events and log
    // lines start afresh with this member.
    test::StartupHarness harness;
};

TEST_F(FacadeShellTest, ShowLoaderDrivesTheSingletonsOverlayInEitherStyle) {
    ASSERT_TRUE(harness.BootToFirstScene());
    engine::GameObject* overlay = harness.SingletonObject("Loader");
    ASSERT_NE(overlay, nullptr);
    LoaderCircleAnimation& loader = *overlay->GetComponent<LoaderCircleAnimation>();
    EXPECT_FALSE(loader.IsShown());
    harness.Manager().ShowLoader(true, LoaderType::Transparent);
    EXPECT_TRUE(loader.IsShown());
    EXPECT_EQ(loader.background()->color(), LoaderCircleAnimation::TransparentColor);
    // The style changes while the loader is still shown, so the manager must recolour the overlay
    // without a hide in between.
    harness.Manager().ShowLoader(true, LoaderType::Darkened);
    EXPECT_EQ(loader.background()->color(), LoaderCircleAnimation::DarkenedColor);
    harness.Manager().ShowLoader(false, LoaderType::Darkened);
    EXPECT_FALSE(loader.IsShown());
    // The overlay is drawn over everything else of the singleton.
    EXPECT_GT(overlay->SiblingIndex(), harness.SingletonObject("ServerStoppedPopUp")->SiblingIndex());
}

TEST_F(FacadeShellTest, EveryMessageOfTheCatalogueShowsTranslatedOnceTheStartUpHasLoadedIt) {
    ASSERT_TRUE(harness.BootToFirstScene());
    // Reaching the first scene is not enough here: the test also waits for the network manager to
    // exist before it reads translated texts.
    ASSERT_TRUE(harness.RunUntil([] { return NetworkManager::NM() != nullptr; }));
    NotificationSnackBar& bar = SnackBar();
    // The values come from the enumeration's own name list, so a message type added there is
    // tested without a change here. The trace names the type that failed.
    for (const auto& entry : EnumNames(NotificationType{})) {
        SCOPED_TRACE(std::string(entry.name));
        // Hides the bar before each message; otherwise the active flag could be left over from the
        // previous one.
        bar.gameObject().SetActive(false);
        harness.Manager().SpawnNotification(entry.value);
        EXPECT_TRUE(bar.gameObject().activeSelf());
        // English is stored for an English device: every header and label has its translation.
        const std::string header = bar.header()->text();
        // The emptiness check is needed because all_of returns true for an empty range.
        EXPECT_FALSE(header.empty());
        // The untranslated keys are Cyrillic, whose UTF-8 bytes have the top bit set. The letter
        // С, for example, is D0 A1, and D0 & 80 gives 80, so a key shown untranslated fails this
        // check.
        EXPECT_TRUE(std::all_of(header.begin(), header.end(), [](char c) { return (c & 0x80) == 0; }))
            << header;
        const std::string label = bar.label()->text();
        EXPECT_FALSE(label.empty());
        EXPECT_TRUE(std::all_of(label.begin(), label.end(), [](char c) { return (c & 0x80) == 0; })) << label;
    }
    SpriteLibrary sprites(harness.content);
    // The library is a local object published through a global pointer, so it is withdrawn at the
    // end of the test, before the object is destroyed.
    SpriteLibrary::Publish(&sprites);
    harness.Manager().SpawnNotification(NotificationType::LoadingWait);
    EXPECT_EQ(bar.header()->text(), "Loading, please wait a moment");
    // The picture loads in the background, so the icon appears some frames after the texts.
    ASSERT_TRUE(harness.RunUntil([&bar] { return bar.icon()->gameObject().activeSelf(); }));
    // The section is attached to the loader object merely as a host. Its message must still reach
    // the singleton's snack bar and replace the loading text.
    NotDoneSection& section = harness.SingletonObject("Loader")->AddComponent<NotDoneSection>();
    section.ShowNotification();
    EXPECT_EQ(bar.header()->text(), "Coming soon");
    SpriteLibrary::Publish(nullptr);
}

TEST_F(FacadeShellTest, NoInternetShowsEvenWhenTheStartUpStoppedAndOthersAreDropped) {
    // The flag must be in the database before the boot, because start-up reads it on its way and
    // stops there.
    harness.database->Seed("ruleCheck/isServerStop", true);
    harness.Boot();
    ASSERT_TRUE(
        harness.RunUntil([this] { return harness.SingletonObject("ServerStoppedPopUp")->activeSelf(); }));
    NotificationSnackBar& bar = SnackBar();
    // With start-up stopped, an ordinary message leaves the bar hidden and writes one log line.
    // NoInternet below is let through in the same state.
    harness.Manager().SpawnNotification(NotificationType::LinkCopied);
    EXPECT_FALSE(bar.gameObject().activeSelf());
    EXPECT_EQ(harness.CountLines("snack bar message LinkCopied dropped"), 1);
    harness.Manager().SpawnNotification(NotificationType::NoInternet);
    EXPECT_TRUE(bar.gameObject().activeSelf());
    // No translation table is loaded yet: the key itself is shown.
    EXPECT_EQ(bar.header()->text(), "Нет подключения к интернету");
    EXPECT_EQ(bar.label()->text(), "Проверь соединение и попробуй снова");
}

TEST_F(FacadeShellTest, LeavingAChapterClearsTheBookIndexLoadsTheHomeScreenAndHidesTheBanner) {
    ASSERT_TRUE(harness.BootToFirstScene());
    // Sets an index other than -1, so that finding -1 later proves ExitStory cleared it.
    harness.Manager().SetBookIndex(2);
    int bannerHides = 0;
    engine::GameObject& scene = engine::GameObject::Create("Story");
    LoadSceneController& controller = LoadSceneController::Create(scene, [&bannerHides] { ++bannerHides; });
    controller.ExitStory();
    // The index and the banner callback are checked before any frame runs, so both must happen
    // inside ExitStory. The scene change is only expected one frame later.
    EXPECT_EQ(harness.Manager().GetBookIndex(), -1);
    EXPECT_EQ(bannerHides, 1);
    harness.app.RunFrames(1);
    EXPECT_EQ(harness.ActiveScene(), "Homescreen");

    // This controller is created without a banner callback, which makes that argument optional.
    LoadSceneController& next = LoadSceneController::Create(engine::GameObject::Create("Menu"));
    next.LoadScene("NoSuchScene");
    EXPECT_EQ(harness.CountLines("there is no scene NoSuchScene to load"), 1);
    next.RestartScene();
    harness.app.RunFrames(1);
    EXPECT_EQ(harness.ActiveScene(), "Homescreen");
    // The scene name is the same before and after a restart, so the name alone proves nothing. The
    // Menu object was created at run time, and its absence shows that the scene really was loaded
    // again.
    EXPECT_EQ(harness.app.Scenes().ActiveScene().Find("Menu"), nullptr);
}

TEST_F(FacadeShellTest, ScreensSendTheirEventAndTheBarShowsAReachedAchievement) {
    ASSERT_TRUE(harness.BootToFirstScene());
    engine::Canvas& canvas = engine::Canvas::Create("Home");
    // The event must go out while the component is being added, as no frame runs before the check.
    canvas.gameObject().AddComponent<EventOnCreate>(AnalyticEventType::InviteOpen);
    EXPECT_TRUE(AnalyticsEvent("invite_open") || AnalyticsEvent("InviteOpen"));

    // A fresh reader has reached the welcome achievement and not claimed it yet.
    EXPECT_TRUE(BotPanelToggle::Create(canvas.gameObject(), {{}, {}}, 1).notificationIcon()->activeSelf());
    harness.Await(harness.Manager().GiveAchievementReward("SetupVarmo"));
    EXPECT_FALSE(BotPanelToggle::Create(canvas.gameObject(), {{}, {}}, 1).notificationIcon()->activeSelf());
    // Unlocking another achievement leaves one reached but unclaimed again, so a bar created now
    // shows the dot once more.
    harness.Await(harness.Manager().UnlockAchievementState("FirstChapter"));
    EXPECT_TRUE(BotPanelToggle::Create(canvas.gameObject(), {{}, {}}, 1).notificationIcon()->activeSelf());
}

} // namespace
} // namespace varmo
