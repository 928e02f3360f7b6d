/*
 * Checks that a banner slot shows the banner while it lives and hides it when it is destroyed.
 * Each test caches a banner in a simulated mediation and moves the application's clock by hand.
 */
#include "game/story/ui/BannerAdUI.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "platform/ads/SimulatedAdMediation.h"
#include "platform/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace varmo {
namespace {

using platform::AdKind;

class BannerAdUITest : public ::testing::Test {
protected:
    // The slot talks to the ads when it goes, so it goes first.
    ~BannerAdUITest() override { app.DestroyAllObjects(); }

    BannerAdUI& CreateSlot() { return engine::GameObject::Create("BannerAd").AddComponent<BannerAdUI>(&ads); }

    // Members are destroyed in reverse order, ads before app, so a slot still living in app would
    // outlast the ads it points to.
    engine::Application app;
    platform::MemorySettingsStore settings;
    platform::SimulatedAdMediation ads{settings};
};

TEST_F(BannerAdUITest, TheSlotShowsTheBannerWhenCreatedAndOnceItHasLoaded) {
    ads.Cache(AdKind::Banner);
    CreateSlot();
    EXPECT_FALSE(ads.BannerShown()) << "no banner has loaded yet";
    app.Advance(1.0);
    EXPECT_TRUE(ads.BannerShown());
}

TEST_F(BannerAdUITest, HideAndShowAgainAndTheSlotGoingHidesIt) {
    ads.Cache(AdKind::Banner);
    // The load finishes before the slot exists, so this covers showing on creation; the test above
    // covers a banner that arrives later.
    app.Advance(1.0);
    BannerAdUI& slot = CreateSlot();
    EXPECT_TRUE(ads.BannerShown());
    slot.HideBannerAd();
    EXPECT_FALSE(ads.BannerShown());
    slot.HideBannerAd();
    EXPECT_FALSE(ads.BannerShown()) << "hiding a hidden banner is harmless";
    slot.ShowBaner();
    EXPECT_TRUE(ads.BannerShown());
    engine::GameObject::Destroy(slot.gameObject());
    app.RunFrames(1);
    EXPECT_FALSE(ads.BannerShown()) << "the banner stayed after its scene";
}

} // namespace
} // namespace varmo
