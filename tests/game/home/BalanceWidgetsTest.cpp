/*
 * Runs the balance label and the rewarded-video button of the home screen inside a fully started
 * game. TopWidgets boots the game and offers a canvas along with access to the database counters;
 * CrystalButton builds the timer with its text and pop-ups on top of it. The tests then change
 * counters or queue scripted ads, let frames run, and read the texts, pop-ups and counters. Time
 * is simulated, partly by advancing the app and partly by moving the real-time clock during a
 * pause.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/backend/AdBonus.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/home/AdCrystalTimer.h"
#include "game/home/Statistics.h"
#include "game/ui/RoundedRect.h"
#include "tests/game/support/StartupHarness.h"

#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>

namespace varmo::test {
namespace {

using Script = platform::SimulatedAdMediation::ShowScript;
using Outcome = Script::Outcome;

// A started game with a canvas to put the home screen's top widgets on.
class TopWidgets {
public:
    explicit TopWidgets(bool injectFaults = false) {
        // Has to be set before the boot, which builds the backend the faults are put into.
        startup.injectFaults = injectFaults;
        // An exception is used because gtest's fatal assertions cannot be used in a constructor.
        if (!startup.BootToFirstScene()) {
            throw std::runtime_error("the game did not start");
        }
        startup.app.Advance(1.0);
        // Made in the first scene, which the boot has loaded.
        canvas = &engine::Canvas::Create("Top").gameObject();
    }

    engine::GameObject& Object(const char* name) {
        return engine::RectTransform::Create(name, *canvas).gameObject();
    }
    void SetEntry(const std::string& key, int value) {
        // Waiting for the write lets a test read the label right after this call.
        startup.Await(startup.Manager().SetDatabaseEntryAsync(key, value));
    }
    int Entry(const std::string& key) const {
        // The lookup's result is not checked, so a key that leaves the value untouched reads as 0.
        int value = 0;
        startup.Manager().GetDatabaseEntry(key, value);
        return value;
    }

    StartupHarness startup;
    engine::GameObject* canvas = nullptr;
};

struct LabelCase {
    std::string name;
    int limit;
    int value;
    std::string shown;
};

void PrintTo(const LabelCase& value, std::ostream* os) {
    *os << value.name;
}

class BalanceLabelTable : public ::testing::TestWithParam<LabelCase> {};

TEST_P(BalanceLabelTable, ShowsTheCounterCappedAtItsLimitAndFollowsItsChanges) {
    const LabelCase& expected = GetParam();
    TopWidgets top;
    engine::GameObject& label = top.Object("CrystalLabel");
    engine::Text& text = label.AddComponent<engine::Text>();
    label.AddComponent<Statistics>(Statistics::Fields{"crystal", expected.limit, {}});
    // The first frame makes the label show the current counter, before it has changed.
    top.startup.app.RunFrames(1);
    EXPECT_EQ(text.text(), std::to_string(top.Entry("crystal")));

    top.SetEntry("crystal", expected.value);
    EXPECT_EQ(text.text(), expected.shown);
}

// The plus sign means more than the limit: 12000 at limit 9999 shows "9999+", while exactly 9999
// shows the plain number.
INSTANTIATE_TEST_SUITE_P(Cases, BalanceLabelTable,
                         ::testing::Values(LabelCase{"AboveTheLimit", 9999, 12000, "9999+"},
                                           LabelCase{"AtTheLimit", 9999, 9999, "9999"},
                                           LabelCase{"Zero", 9999, 0, "0"},
                                           LabelCase{"SmallLimit", 99, 100, "99+"}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

TEST(BalanceLabelTest, AnotherCounterLeavesTheLabelAloneAndALabelWithoutTextOnlyWarns) {
    TopWidgets top;
    engine::GameObject& label = top.Object("CrystalLabel");
    engine::Text& text = label.AddComponent<engine::Text>();
    label.AddComponent<Statistics>(Statistics::Fields{"crystal", 9999, {}});
    top.startup.app.RunFrames(1);
    // A text that is no number reveals any rewrite, even one that would put the same balance back.
    text.SetText("untouched");
    top.SetEntry("lamp", 7);
    EXPECT_EQ(text.text(), "untouched");

    engine::GameObject& bare = top.Object("BareLabel");
    bare.AddComponent<Statistics>(Statistics::Fields{"lamp", 9999, {}});
    top.startup.app.RunFrames(1);
    // The missing text must not throw. It leaves exactly one log line that names the object.
    EXPECT_EQ(top.startup.CountLines("BareLabel"), 1);
}

// The button with its text, shape and pop-ups, as the home screen builds it.
class CrystalButton {
public:
    explicit CrystalButton(TopWidgets& top) {
        engine::GameObject& button = top.Object("AdCrystalButton");
        AdCrystalTimer::Fields fields;
        fields.adCrystalRect = &button.AddComponent<RoundedRect>();
        engine::GameObject& label = engine::RectTransform::Create("Value", button).gameObject();
        text = &label.AddComponent<engine::Text>();
        fields.bonusCrystalText = text;
        reward = &top.Object("Reward");
        error = &top.Object("Error");
        // Both pop-ups start hidden, so one that is active later was opened by the timer.
        reward->SetActive(false);
        error->SetActive(false);
        fields.popupAdCrystal = reward;
        fields.adErrorPopUp = error;
        // Added last, because its fields point at the shape, text and pop-ups made above.
        timer = &button.AddComponent<AdCrystalTimer>(std::move(fields));
        top.startup.app.RunFrames(1);
    }

    engine::Text* text;
    engine::GameObject* reward;
    engine::GameObject* error;
    AdCrystalTimer* timer;
};

TEST(AdCrystalTimerTest, ThreeVideosPayEachAndLockTheButtonForHalfAnHourThatAPauseDoesNotShorten) {
    TopWidgets top;
    CrystalButton button(top);
    EXPECT_NE(button.text->text().find("(x3)"), std::string::npos) << button.text->text();
    const int before = top.Entry("crystal");

    for (int video = 1; video <= AdCrystalTimer::VideosPerWindow; ++video) {
        // Each round needs its own queued show, and the three seconds advanced below outlast its
        // 0.2 and 2.0.
        top.startup.ads.QueueShow(Script{0.2, 2.0, Outcome::WatchedToEnd, false});
        button.timer->GetAdCrystal();
        // The second click falls into the running show and must be ignored. If it counted, the
        // three rounds would request more than three videos.
        button.timer->GetAdCrystal();
        top.startup.app.Advance(3.0);
        // The credit is written asynchronously, so the balance is awaited. It is compared with the
        // start, so after the second video it must be exactly two rewards above it.
        ASSERT_TRUE(top.startup.RunUntil([&] {
            return top.Entry("crystal") == before + video * AdBonus::Crystals();
        })) << "video "
            << video;
        top.startup.app.RunFrames(2);
    }
    EXPECT_EQ(top.startup.ads.ShowRequests(platform::AdKind::RewardedVideo), 3)
        << "a click during a show counted";
    EXPECT_TRUE(button.reward->activeSelf());
    EXPECT_TRUE(button.timer->IsCounting());
    // The third video starts the lock and sets the stored count back to 0, so the next window
    // begins with all three videos.
    EXPECT_EQ(PlayerPrefsHandler::Store().GetInt(AdCrystalTimer::VideoCountSetting), 0);
    const std::int64_t locked = top.startup.Manager().GetRemainingTime(AdCrystalTimer::Timer30m);
    EXPECT_GT(locked, 0);
    EXPECT_LE(locked, AdCrystalTimer::WindowSeconds);

    // Locked: a click shows the wait message and no ad.
    button.timer->GetAdCrystal();
    top.startup.app.RunFrames(2);
    EXPECT_EQ(top.startup.ads.ShowRequests(platform::AdKind::RewardedVideo), 3);
    bool waitShown = false;
    for (const engine::Text* shown :
         top.startup.Manager().gameObject().GetComponentsInChildren<engine::Text>()) {
        // The expected message goes through the same translation as the widget's, so the check
        // does not depend on the stored language.
        waitShown =
            waitShown || shown->text() == DataConvertExtentions::Translate("Подожди окончания таймера");
    }
    EXPECT_TRUE(waitShown) << "the wait message is not on the snack bar";
    top.startup.app.Advance(2.0);
    // While locked, the text is a countdown: it starts with two blanks and has a colon between its
    // parts.
    EXPECT_EQ(button.text->text().substr(0, 2), "  ");
    EXPECT_NE(button.text->text().find(':'), std::string::npos);

    // Paused for part of the window: still locked when the game comes back.
    top.startup.app.SetPaused(true);
    // Only the clock moves here and no frames run, so the lock has to be worked out from real time
    // on resume. Half of the remaining time is not enough to end it.
    top.startup.clock.realTime += static_cast<double>(locked) / 2.0;
    top.startup.app.SetPaused(false);
    EXPECT_TRUE(button.timer->IsCounting());
    // The rest of the window passes in the background: ready again, with three videos.
    top.startup.app.SetPaused(true);
    // Together with the first pause this makes one and a half times the remaining time, which is
    // well past the end of the window.
    top.startup.clock.realTime += static_cast<double>(locked);
    top.startup.app.SetPaused(false);
    EXPECT_FALSE(button.timer->IsCounting());
    EXPECT_NE(button.text->text().find("(x3)"), std::string::npos) << button.text->text();
}

TEST(AdCrystalTimerTest, AVideoNotWatchedToTheEndPaysNothingAndShowsTheError) {
    TopWidgets top;
    CrystalButton button(top);
    const int before = top.Entry("crystal");
    top.startup.ads.QueueShow(Script{0.2, 2.0, Outcome::ClosedEarly, false});
    button.timer->GetAdCrystal();
    top.startup.app.Advance(3.0);
    EXPECT_TRUE(button.error->activeSelf());
    EXPECT_EQ(top.Entry("crystal"), before);
    // A video closed early does not use up one of the three.
    EXPECT_NE(button.text->text().find("(x3)"), std::string::npos);
}

TEST(AdCrystalTimerTest, AFailedCreditHidesTheLoaderAndShowsTheError) {
    TopWidgets top(true);
    CrystalButton button(top);
    // Set only after the boot and the button are done, so that both succeed and the failure meets
    // the credit.
    top.startup.faults->Fail({std::nullopt, platform::DatabaseCall::GetValue});
    top.startup.ads.QueueShow(Script{0.2, 2.0, Outcome::WatchedToEnd, false});
    button.timer->GetAdCrystal();
    // The video itself is watched to the end; the error comes from the payment after it, so the
    // test waits for the pop-up.
    ASSERT_TRUE(top.startup.RunUntil([&] { return button.error->activeSelf(); }));
    top.startup.app.RunFrames(2);
    const engine::GameObject* loader = top.startup.SingletonObject("Loader");
    ASSERT_NE(loader, nullptr);
    // A loader left on screen would keep covering the game after the failure, so it has to be
    // hidden on this path too.
    EXPECT_FALSE(loader->activeInHierarchy());
    EXPECT_FALSE(button.reward->activeSelf());
    // An unpaid video is not counted towards the three.
    EXPECT_EQ(PlayerPrefsHandler::Store().GetInt(AdCrystalTimer::VideoCountSetting), 0);
}

} // namespace
} // namespace varmo::test
