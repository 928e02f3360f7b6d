/*
 * Drives the simulated ad service through time and compares what its listener heard with the
 * expected order. ReaderAds joins the simulator to its overlay screens, so those tests tap real
 * controls; the last test has no screens and follows scripted timelines instead. A video is
 * cached, time is advanced until it has loaded, it is shown, and the reports arrive as time or
 * frames go on. Nothing moves by itself: without Advance or RunFrames no report would be expected.
 */
#include "platform/ads/SimulatedAdMediation.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerSimulation.h"
#include "platform/ads/AdOverlay.h"
#include "platform/settings/MemorySettingsStore.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace platform {
namespace {

// Writes down the rewarded-video reports in order.
class RecordingListener : public AdInitializationListener, public RewardedVideoAdListener {
public:
    // The arguments of most reports are dropped, so the tests compare only which reports came and
    // in what order.
    void OnInitializationFinished(std::vector<std::string>) override { reports.push_back("initialized"); }
    void OnRewardedVideoLoaded(bool) override { reports.push_back("loaded"); }
    void OnRewardedVideoFailedToLoad() override { reports.push_back("failed to load"); }
    void OnRewardedVideoShowFailed() override { reports.push_back("show failed"); }
    void OnRewardedVideoShown() override { reports.push_back("shown"); }
    void OnRewardedVideoFinished(double, std::string) override { reports.push_back("finished"); }
    // The flag is kept in the text because it tells a video watched to its end from a skipped one.
    void OnRewardedVideoClosed(bool finished) override {
        reports.push_back(finished ? "closed end" : "closed early");
    }
    void OnRewardedVideoExpired() override { reports.push_back("expired"); }
    void OnRewardedVideoClicked() override { reports.push_back("clicked"); }

    std::vector<std::string> reports;
};

// The settings own the backend through a unique_ptr, so they are built here and returned as a
// whole.
engine::ApplicationSettings Headless() {
    engine::ApplicationSettings settings;
    settings.backend = std::make_unique<engine::HeadlessBackend>();
    return settings;
}

// The simulator with the reader's screens, on a portrait screen.
class ReaderAds : public ::testing::Test {
protected:
    // Taps need an event system, and it is kept across scene loads. The screen size is set before
    // anything is shown.
    ReaderAds() {
        app.SetScreenSize(1080, 1920);
        engine::GameObject& events = engine::GameObject::Create("EventSystem");
        events.AddComponent<engine::EventSystem>();
        engine::GameObject::DontDestroyOnLoad(events);
        ads.SetRewardedVideoListener(&listener);
    }
    // Scene objects are destroyed while the screens, the simulator and the listener still exist,
    // since the members go only after this body.
    ~ReaderAds() override { app.DestroyAllObjects(); }

    // A hidden object counts as absent: nullptr means that the path was not found or that
    // something on it is inactive. Overlays are looked for in the persistent scene only.
    engine::GameObject* Overlay(const std::string& path) {
        engine::GameObject* found = app.Scenes().PersistentScene().Find(path);
        return found && found->activeInHierarchy() ? found : nullptr;
    }
    // False when the control is missing or hidden, so a tap also checks that the reader could see
    // it.
    bool Tap(const std::string& path) {
        engine::GameObject* target = Overlay(path);
        return target && engine::ui::Tap(*target);
    }
    // Writes a picture only when the environment variable names a folder; otherwise the call does
    // nothing.
    void KeepScreenshot(const std::string& name) {
        if (const char* folder = std::getenv("VARMO_SCREENSHOT_DIR")) {
            static_cast<engine::HeadlessBackend*>(app.GetBackend())
                ->SaveScreenshot((std::filesystem::path(folder) / name).string());
        }
    }
    // One second is enough for the default load. The reports are cleared so that a test starts
    // with the showing and not with "loaded".
    void LoadVideo() {
        ads.Cache(AdKind::RewardedVideo);
        app.Advance(1.0);
        listener.reports.clear();
    }

    engine::Application app{Headless()};
    MemorySettingsStore settings;
    AdOverlay screens;
    // Keeps pointers to the two members above it, so it is declared after them and destroyed
    // before them.
    SimulatedAdMediation ads{settings, &screens};
    RecordingListener listener;
};

TEST_F(ReaderAds, AVideoSkippedBeforeItsEndClosesEarly) {
    LoadVideo();
    ads.Show(AdKind::RewardedVideo);
    app.Advance(1.0);
    ASSERT_NE(Overlay("AdPanel"), nullptr);
    EXPECT_EQ(Overlay("AdPanel/Backdrop/CloseButton"), nullptr) << "the close control came before the end";
    ASSERT_TRUE(Tap("AdPanel/Backdrop/SkipButton"));
    // The tap's outcome is given a couple of frames to reach the listener and the overlay.
    app.RunFrames(2);
    EXPECT_EQ(listener.reports, (std::vector<std::string>{"shown", "closed early"}));
    EXPECT_EQ(Overlay("AdPanel"), nullptr);
}

TEST_F(ReaderAds, AVideoWatchedToItsEndIsClosedWithTheCloseControlOnce) {
    LoadVideo();
    ads.Show(AdKind::RewardedVideo);
    // One second past the scripted end, so the video has finished but still waits for the reader
    // to close it.
    app.Advance(ads.defaultShow.endsAfter + 1.0);
    KeepScreenshot("ad_panel_ended.png");
    ASSERT_TRUE(Tap("AdPanel/Backdrop/CloseButton"));
    // The result is ignored on purpose: whether or not this tap lands, the list below must hold a
    // single "closed end".
    Tap("AdPanel/Backdrop/CloseButton");
    app.RunFrames(2);
    EXPECT_EQ(listener.reports, (std::vector<std::string>{"shown", "finished", "closed end"}));
    EXPECT_FALSE(ads.IsLoaded(AdKind::RewardedVideo)) << "a shown video stays cached";
}

TEST_F(ReaderAds, TheConsentFormIsShownOnceAndItsAnswerKept) {
    int updates = 0;
    // The subscription lasts as long as this object, so it has to be kept in a variable.
    const auto subscription = ads.ConsentInfoUpdated().SubscribeScoped([&updates] { ++updates; });
    ads.RequestConsentInfoUpdate(ConsentRequest{"", false, ads.SdkName(), ads.SdkVersion()});
    app.RunFrames(2);
    ASSERT_NE(Overlay("ConsentForm"), nullptr);
    EXPECT_EQ(updates, 0) << "the request answered before the reader did";
    KeepScreenshot("consent_form.png");
    ASSERT_TRUE(Tap("ConsentForm/Backdrop/Card/AcceptButton"));
    app.RunFrames(2);
    EXPECT_EQ(updates, 1);
    // The default of -1 would show that nothing was stored; accepting stores 1.
    EXPECT_EQ(settings.GetInt(SimulatedAdMediation::ConsentSetting, -1), 1);

    ads.RequestConsentInfoUpdate(ConsentRequest{});
    app.RunFrames(2);
    EXPECT_EQ(Overlay("ConsentForm"), nullptr);
    // The second request is answered from the stored value, so the count rises without a form.
    EXPECT_EQ(updates, 2);
}

TEST_F(ReaderAds, TheBannerBarShowsOnlyWhileAskedForAndLoaded) {
    ads.ShowBanner(AdMediation::BannerStyle);
    app.RunFrames(1);
    EXPECT_EQ(Overlay("BannerAd"), nullptr);
    ads.Cache(AdKind::Banner);
    app.Advance(1.0);
    EXPECT_NE(Overlay("BannerAd"), nullptr);
    ads.HideBanner(AdMediation::BannerStyle);
    // No frame is run in between: hiding takes effect at once.
    EXPECT_EQ(Overlay("BannerAd"), nullptr);
}

TEST(SimulatedAdMediationTest, ScriptedLoadsAndShowsFollowTheirTimelines) {
    engine::Application app;
    MemorySettingsStore settings;
    SimulatedAdMediation ads(settings);
    RecordingListener listener;
    // Set before Initialize, because initializing with this kind starts a load by itself; no Cache
    // call comes before "failed to load".
    ads.Script(AdKind::RewardedVideo).fill = false;
    ads.Initialize("key", {AdKind::RewardedVideo}, listener);
    ads.SetRewardedVideoListener(&listener);
    app.Advance(1.0);
    EXPECT_EQ(listener.reports, (std::vector<std::string>{"initialized", "failed to load"}));

    listener.reports.clear();
    ads.Show(AdKind::RewardedVideo);
    app.RunFrames(2);
    EXPECT_EQ(listener.reports, std::vector<std::string>{"show failed"}) << "nothing was loaded";

    listener.reports.clear();
    // The video fills after 0.5 seconds and lapses 3.0 seconds later, so both reports fall within
    // the 4.0 seconds advanced.
    ads.Script(AdKind::RewardedVideo) = {true, 0.5, 3.0};
    ads.Cache(AdKind::RewardedVideo);
    app.Advance(4.0);
    EXPECT_EQ(listener.reports, (std::vector<std::string>{"loaded", "expired"}));

    listener.reports.clear();
    ads.Cache(AdKind::RewardedVideo);
    app.Advance(1.0);
    // Queued before Show, which takes the script. Its end lies at 4.0 seconds, so after 2.0 there
    // is a click but no "finished".
    ads.QueueShow({1.0, 4.0, SimulatedAdMediation::ShowScript::Outcome::WatchedToEnd, true});
    ads.Show(AdKind::RewardedVideo);
    app.Advance(2.0);
    EXPECT_EQ(listener.reports, (std::vector<std::string>{"loaded", "shown", "clicked"}));
    ads.Unregister(nullptr, nullptr, &listener);
    // This brings the show to 5.0 seconds, past its end, so a listener still registered would have
    // heard more than the three reports.
    app.Advance(3.0);
    EXPECT_EQ(listener.reports.size(), 3u) << "an unregistered listener was still told";
}

} // namespace
} // namespace platform
