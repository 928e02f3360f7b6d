/*
 * Plays the onboarding from the program's boot to the first chapter, on both of its roads: the
 * teaser with two answers when the profiling flag is on, the stages of character pairs with three
 * final pictures when it is off. OnboardingRun boots the game, taps objects by their path and
 * reads back the database, settings and analytics. Its Start has to come first, because it records
 * the user id and the balances that later checks build on. Several tests hold or fail a database
 * call to see that repeated taps pay and start once and that a failed attempt can be repeated.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/SpriteLibrary.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/onboarding/ChooseFavoritePanel.h"
#include "game/onboarding/FirstPanelsProfiling.h"
#include "game/onboarding/FirstTimePopUp.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/OnboardingScene.h"
#include "game/support/StartupHarness.h"
#include "platform/database/DatabasePath.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varmo {
namespace {

using Call = platform::DatabaseCall;

// A fresh reader on the real "Onboarding" scene over the start-up harness: the program's start-up chooses
// the scene, and "LoadingChapter" is a stand-in that counts how often it was built.
class OnboardingRun {
public:
    // Boots to the onboarding with the remote profiling flag as given, and waits for its interface.
    void Start(bool profiling) {
        // The flag is stored before the boot, so it is already there when the road is chosen: true
        // leads to NakedPanel, false to StagesPanel.
        harness.database->Seed("ruleCheck/isProfilingEnable", profiling);
        harness.injectFaults = true;
        OnboardingScene::Register(
            harness.app.Scenes(),
            SceneServices{harness.content, sprites, harness.settings, VARMO_TEST_CONTENT_DIR});
        // The callback keeps a pointer to this object, so an OnboardingRun has to stay where it
        // was built while its harness lives.
        harness.app.Scenes().Register("LoadingChapter", [this](engine::Scene&) { ++chapterLoads; });
        // A failed ASSERT returns from the current function, which is why Start is void and hands
        // nothing back.
        ASSERT_TRUE(harness.BootToFirstScene());
        ASSERT_EQ(harness.ActiveScene(), "Onboarding");
        ASSERT_TRUE(harness.RunUntil([this] { return Find("Onboarding/GreetingsPanel") != nullptr; }));
        // The achievement paths contain the user id, so the helpers that build them work only from
        // here on. The balances are taken before any claim, so tests compare differences and do
        // not depend on what a new user starts with.
        userId = harness.Manager().GetUserMetadata().Id;
        lampsBefore = Entry("lamp");
        crystalsBefore = Entry("crystal");
    }

    engine::GameObject* Find(const std::string& path) {
        return harness.app.Scenes().ActiveScene().Find(path);
    }
    // Works only while "Onboarding" is the active scene. Once the chapter has loaded, the lookup
    // has nothing to dereference.
    FirstTimePopUp& FirstTime() { return *Find("Onboarding")->GetComponent<FirstTimePopUp>(); }
    // Takes the path below "Onboarding". A path with no object throws with its name, so a renamed
    // object fails the test with a readable message and not through a null pointer.
    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* object = Find("Onboarding/" + path);
        if (!object) {
            throw std::runtime_error("no object at " + path);
        }
        return *object;
    }
    // Counts the parents as well: a frame that is active inside a hidden panel is not shown.
    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
    std::string TextOf(const std::string& path) { return Object(path).GetComponent<engine::Text>()->text(); }
    engine::Button& ButtonAt(const std::string& path) { return *Object(path).GetComponent<engine::Button>(); }
    // A finger's tap, through the event system; false when something else took it.
    bool Tap(const std::string& path) {
        const bool landed = engine::ui::Tap(Object(path));
        // The frames run whether or not the tap landed, so a check that follows a missed tap also
        // sees a settled interface.
        harness.app.RunFrames(2);
        return landed;
    }
    bool RunUntilScene(const std::string& scene) {
        return harness.RunUntil([this, scene] { return harness.ActiveScene() == scene; });
    }

    int Entry(const std::string& key) {
        int value = 0;
        harness.Manager().GetDatabaseEntry(key, value);
        return value;
    }
    std::string Achievement(const std::string& id) {
        const nlohmann::json stored = harness.database->Stored("users/" + userId + "/achievements/" + id);
        // An achievement that is absent, or stored as something other than a string, reads as
        // empty and so matches neither "1" nor "2".
        return stored.is_string() ? stored.get<std::string>() : "";
    }
    // How many times the game wrote this state of the achievement ("1" unlocked, "2" received).
    int AchievementWrites(const std::string& id, const std::string& state) {
        int count = 0;
        for (const auto& write : harness.database->Writes()) {
            // The whole joined path is compared, since + binds tighter than ==. Each matching
            // write adds one, so a reward paid twice shows up as 2 here although the stored value
            // would look the same.
            count += write.path == "users/" + userId + "/achievements/" + id && write.value == state ? 1 : 0;
        }
        return count;
    }
    // Holding this write keeps a claim or an unlock unfinished until ReleaseAll, which opens a
    // window for further taps. The path needs the user id, so it can be built only after Start.
    platform::FaultInjectingDatabase::Match AchievementWrite(const std::string& id) {
        return {platform::DatabasePath::Parse("users/" + userId + "/achievements/" + id), Call::SetValue};
    }
    // The read of the welcome reward's amounts, which the claim makes before it pays anything.
    static platform::FaultInjectingDatabase::Match WelcomePriceRead() {
        // The path holds no user id, which lets this be static.
        return {platform::DatabasePath::Parse("priceTable/US/achievements/SetupVarmo"), Call::GetValue};
    }

    // The analytics events with the wire name, as their parameter values.
    std::vector<std::vector<std::string>> Events(const std::string& name) {
        std::vector<std::vector<std::string>> found;
        for (const auto& event : harness.productAnalytics.Events()) {
            if (event.name == name) {
                std::vector<std::string> values;
                // Parameter names are dropped, so an event with the single value "1" becomes
                // {"1"}. An event without parameters still adds an empty list, which keeps size()
                // equal to the number of events.
                for (const auto& [parameter, value] : event.parameters) {
                    values.push_back(value);
                }
                found.push_back(values);
            }
        }
        return found;
    }

    // Book indexes joined by "|", with the book started last in front.
    std::string ReadOrder() { return harness.settings.GetString(PlayerPrefsHandler::BOOK_READ_ORDER_STR); }

    // The teaser road up to its two answers.
    void TapThroughTheTeaser() {
        ASSERT_TRUE(Tap("GreetingsPanel/Card/ClaimButton"));
        // The <= adds one tap beyond SlideCount, because the last slide needs a tap of its own to
        // give way to the answers. The teaser test shows the same with four lines and a fifth tap.
        for (int slide = 0; slide <= FirstPanelsProfiling::SlideCount; ++slide) {
            ASSERT_TRUE(Tap("NakedPanel/TapArea"));
        }
        ASSERT_TRUE(Shown("NakedPanel/Answer1Frame"));
    }

    // Declared before sprites, which is built from harness.content. Members are built in this
    // order and destroyed in reverse, so the content outlives the library that uses it.
    test::StartupHarness harness;
    SpriteLibrary sprites{harness.content};
    int chapterLoads = 0;
    std::string userId;
    int lampsBefore = 0;
    int crystalsBefore = 0;
};

TEST(OnboardingTest, TheGreetingShowsTheWelcomeRewardOverEverything) {
    OnboardingRun run;
    run.Start(true);
    EXPECT_TRUE(run.Shown("GreetingsPanel"));
    EXPECT_EQ(run.TextOf("GreetingsPanel/Card/CrystalTile/Count"), "10");
    EXPECT_EQ(run.TextOf("GreetingsPanel/Card/LampTile/Count"), "1");
    EXPECT_FALSE(run.Shown("NakedPanel"));
    // The greeting's shade takes a tap meant for the stage below it.
    EXPECT_FALSE(run.Tap("StagesPanel/Background"));
    // The tap did not reach the stage either: a background tap that landed would have opened the
    // left frame.
    EXPECT_FALSE(run.Shown("StagesPanel/LeftFrame"));
}

TEST(OnboardingTest, TheTapHintsSitOnAShadeThatFadesInWithoutAnEdge) {
    OnboardingRun run;
    // Draws the frames, for a screenshot a person can look at.
    run.harness.app.SetBackend(std::make_unique<engine::HeadlessBackend>());
    run.Start(true);
    ASSERT_TRUE(run.Tap("GreetingsPanel/Card/ClaimButton"));
    ASSERT_TRUE(run.Shown("NakedPanel/TapHint"));
    run.harness.app.RunFrames(2);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "varmo-screenshots";
    std::filesystem::create_directories(folder);
    // SaveScreenshot is called through RenderBackend, so a backend of another kind stops the test
    // at the next line.
    auto* backend = dynamic_cast<engine::RenderBackend*>(run.harness.app.GetBackend());
    ASSERT_NE(backend, nullptr);
    backend->SaveScreenshot((folder / "onboarding-teaser.png").string());

    for (const std::string panel : {"NakedPanel", "StagesPanel"}) {
        SCOPED_TRACE(panel);
        const engine::Rect hint = engine::RectTransform::Of(run.Object(panel + "/TapHint")).CanvasBounds();
        const engine::Rect shadeArea =
            engine::RectTransform::Of(run.Object(panel + "/BottomShade")).CanvasBounds();
        // The hint lies in the shade's lower, dark half.
        EXPECT_LE(shadeArea.y, hint.y);
        // Canvas y grows upwards, so the lower half is the one with the smaller values: for a
        // shade at y 0 with height 400, the top of the hint must stay below 200. The texture rows
        // further down run the other way, with row 0 at the top.
        EXPECT_LT(hint.YMax(), shadeArea.y + shadeArea.height / 2.0f);
        const engine::Image& shade = *run.Object(panel + "/BottomShade").GetComponent<engine::Image>();
        ASSERT_NE(shade.sprite(), nullptr);
        const engine::Texture& ramp = shade.sprite()->GetTexture();
        // Climbing from 0 to above 0.99 in steps below 0.02 takes at least 50 steps. With more
        // than 100 rows an even ramp needs only about 0.01 a row, well inside the limit.
        ASSERT_GT(ramp.Height(), 100);
        // Clear at the top edge, nearly opaque at the bottom, and no step between rows a reader could see.
        EXPECT_EQ(ramp.PixelAt(0, 0).a, 0.0f);
        EXPECT_GT(ramp.PixelAt(0, ramp.Height() - 1).a, 0.99f);
        float largestStep = 0.0f;
        for (int row = 1; row < ramp.Height(); ++row) {
            const float step = ramp.PixelAt(0, row).a - ramp.PixelAt(0, row - 1).a;
            // Alpha may not drop from one row to the next, as a dip would show as a lighter band.
            EXPECT_GE(step, 0.0f) << "row " << row;
            largestStep = std::max(largestStep, step);
        }
        EXPECT_LT(largestStep, 0.02f);
        // The image's own alpha scales the ramp, so both count: with a ramp ending at 1.0, the
        // colour's alpha has to be above 0.8 for the hint to stand out.
        EXPECT_GT(shade.color().a * ramp.PixelAt(0, ramp.Height() - 1).a, 0.8f);
    }
}

TEST(OnboardingTest, TheTeaserRoadShowsFourLinesThenStartsItsBookAndPaysTheWelcome) {
    OnboardingRun run;
    run.Start(true);
    ASSERT_TRUE(run.Tap("GreetingsPanel/Card/ClaimButton"));
    EXPECT_FALSE(run.Shown("GreetingsPanel"));
    EXPECT_TRUE(run.Shown("NakedPanel"));
    EXPECT_TRUE(run.Shown("ParticleSystem"));
    EXPECT_EQ(run.Events("onboard_start").size(), 1u);
    // On this road the welcome is paid only when the book starts.
    EXPECT_EQ(run.Achievement("SetupVarmo"), "1");
    EXPECT_EQ(run.Entry("crystal"), run.crystalsBefore);

    const std::vector<std::string> lines{
        "Every story begins with a choice.", "Here you decide who to be, whom to love and whom to trust.",
        "Your grandmother left you a letter, a key and the secret of the Old Forest.",
        "Once in a hundred years the Amber Gate opens. Sunset is three days away."};
    // Each tap brings the next line into the same frame, and the answers must stay hidden until
    // all four have been read.
    for (const std::string& line : lines) {
        ASSERT_TRUE(run.Tap("NakedPanel/TapArea"));
        EXPECT_TRUE(run.Shown("NakedPanel/TextFrame"));
        EXPECT_EQ(run.TextOf("NakedPanel/TextFrame/Description"), line);
        EXPECT_FALSE(run.Shown("NakedPanel/Answer1Frame"));
    }
    ASSERT_TRUE(run.Tap("NakedPanel/TapArea"));
    EXPECT_TRUE(run.Shown("NakedPanel/Answer1Frame"));
    EXPECT_TRUE(run.Shown("NakedPanel/Answer2Frame"));
    // The tap area covers the stage, so it is switched off once the answers are up, and a stray
    // tap cannot advance any further.
    EXPECT_FALSE(run.ButtonAt("NakedPanel/TapArea").interactable());
    // Five views for five taps: the four lines and then the answers, numbered from 1 and each
    // reported once.
    EXPECT_EQ(run.Events("onboard_screen_view"),
              (std::vector<std::vector<std::string>>{{"1"}, {"2"}, {"3"}, {"4"}, {"5"}}));

    // Stored with the teaser's book, 0, in second place, so that the start has something to
    // reorder: "1|0" has to become "0|1", neither left as it was nor turned into "0|1|0".
    run.harness.settings.SetString(PlayerPrefsHandler::BOOK_READ_ORDER_STR, "1|0");
    ASSERT_TRUE(run.Tap("NakedPanel/Answer2Frame"));
    ASSERT_TRUE(run.RunUntilScene("LoadingChapter"));
    EXPECT_EQ(run.chapterLoads, 1);
    NetworkManager& network = run.harness.Manager();
    EXPECT_EQ(network.GetBookIndex(), OnboardingScene::TeaserBookIndex);
    EXPECT_EQ(network.GetBookName(), "Amber Gate");
    EXPECT_EQ(network.GetLoadingImage(), "CoverAmberGate");
    EXPECT_EQ(run.Events("onboard_finish").size(), 1u);
    EXPECT_EQ(run.Events("onboard_finish_reading_start"), (std::vector<std::vector<std::string>>{{"Amber Gate"}}));
    EXPECT_EQ(run.ReadOrder(), "0|1");
    EXPECT_EQ(run.Achievement("StartFirstBook"), "1");
    EXPECT_EQ(run.Achievement("SetupVarmo"), "2");
    // The amounts are the ones the greeting shows on its tiles, 10 crystals and 1 lamp.
    EXPECT_EQ(run.Entry("crystal"), run.crystalsBefore + 10);
    EXPECT_EQ(run.Entry("lamp"), run.lampsBefore + 1);
}

TEST(OnboardingTest, TheStagesRoadTellsEachPairAndTheFinalPictureDecidesTheBook) {
    OnboardingRun run;
    run.Start(false);
    ASSERT_TRUE(run.Tap("GreetingsPanel/Card/ClaimButton"));
    // The claim on this road goes through the database before the greeting closes, so the test
    // waits for the panel to disappear.
    ASSERT_TRUE(run.harness.RunUntil([&run] { return !run.Shown("GreetingsPanel"); }));
    // This road pays the welcome at the greeting already.
    EXPECT_EQ(run.Achievement("SetupVarmo"), "2");
    EXPECT_EQ(run.Entry("crystal"), run.crystalsBefore + 10);
    EXPECT_FALSE(run.Shown("NakedPanel"));
    // The reference is kept for the whole test: the stages swap the sprite on this one image, and
    // the later comparisons read it again.
    engine::Image& background = *run.Object("StagesPanel/Background").GetComponent<engine::Image>();
    EXPECT_EQ(background.sprite(), run.sprites.Find("OnboardingChoice0"));

    // The first pair takes three background taps: one for the left character, one for the right,
    // and one for the question with its two buttons.
    ASSERT_TRUE(run.Tap("StagesPanel/Background"));
    EXPECT_TRUE(run.Shown("StagesPanel/LeftFrame"));
    EXPECT_EQ(run.TextOf("StagesPanel/LeftFrame/Header"), "The loyal friend");
    EXPECT_EQ(run.TextOf("StagesPanel/ButtonsFrame/LeftButton/Label"), "<sprite=1> Mira");
    ASSERT_TRUE(run.Tap("StagesPanel/Background"));
    EXPECT_FALSE(run.Shown("StagesPanel/LeftFrame"));
    EXPECT_TRUE(run.Shown("StagesPanel/RightFrame"));
    EXPECT_EQ(run.TextOf("StagesPanel/RightFrame/Header"), "The bold rival");
    EXPECT_EQ(run.TextOf("StagesPanel/ButtonsFrame/RightButton/Label"), "Kai <sprite=0>");
    ASSERT_TRUE(run.Tap("StagesPanel/Background"));
    EXPECT_FALSE(run.Shown("StagesPanel/RightFrame"));
    EXPECT_TRUE(run.Shown("StagesPanel/ButtonsFrame"));
    EXPECT_EQ(run.TextOf("StagesPanel/ButtonsFrame/Question"), "Who would you share a secret with?");

    // Right, left, right.
    ASSERT_TRUE(run.Tap("StagesPanel/ButtonsFrame/RightButton"));
    EXPECT_EQ(background.sprite(), run.sprites.Find("OnboardingChoice1"));
    EXPECT_TRUE(run.Shown("StagesPanel/LeftFrame"));
    EXPECT_EQ(run.TextOf("StagesPanel/LeftFrame/Header"), "The wise mentor");
    // The choice has already opened the second pair's left frame, so two taps reach the buttons
    // here where the first pair needed three.
    ASSERT_TRUE(run.Tap("StagesPanel/Background"));
    ASSERT_TRUE(run.Tap("StagesPanel/Background"));
    ASSERT_TRUE(run.Tap("StagesPanel/ButtonsFrame/LeftButton"));
    EXPECT_EQ(background.sprite(), run.sprites.Find("OnboardingChoice2"));
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(run.Tap("StagesPanel/Background"));
    }
    ASSERT_TRUE(run.Tap("StagesPanel/ButtonsFrame/RightButton"));
    // Each choice reports its stage, counted from 1, and the name on the side that was tapped.
    EXPECT_EQ(run.Events("onboard_favorite_choose"),
              (std::vector<std::vector<std::string>>{{"1", "Kai"}, {"2", "Arkady Petrovich"}, {"3", "Leo"}}));

    ASSERT_TRUE(run.Shown("StagesPanel/FinalPanel"));
    const char* pictures[3] = {"First", "Second", "Third"};
    // The numbers fit two pictures to a pair, plus one for the right side: right of pair 0 is 1,
    // left of pair 1 is 2, right of pair 2 is 5.
    const char* shown[3] = {"OnboardingCharacter1", "OnboardingCharacter2", "OnboardingCharacter5"};
    for (int picture = 0; picture < 3; ++picture) {
        const std::string slot = std::string("StagesPanel/FinalPanel/") + pictures[picture];
        EXPECT_EQ(run.Object(slot + "/Image").GetComponent<engine::Image>()->sprite(),
                  run.sprites.Find(shown[picture]));
        EXPECT_FALSE(run.Shown(slot + "/Active"));
    }
    // Nothing starts before a picture is marked.
    EXPECT_FALSE(run.ButtonAt("StagesPanel/FinalPanel/StartButton").IsInteractable());
    // The result of this tap is left unchecked, because what matters is that no chapter loads.
    run.Tap("StagesPanel/FinalPanel/StartButton");
    EXPECT_EQ(run.chapterLoads, 0);

    ASSERT_TRUE(run.Tap("StagesPanel/FinalPanel/First/Image"));
    // Marking the second picture has to clear the mark on the first, so that the start button has
    // a single picture to go by.
    ASSERT_TRUE(run.Tap("StagesPanel/FinalPanel/Second/Image"));
    EXPECT_FALSE(run.Shown("StagesPanel/FinalPanel/First/Active"));
    EXPECT_TRUE(run.Shown("StagesPanel/FinalPanel/Second/Active"));
    EXPECT_FALSE(run.Shown("StagesPanel/FinalPanel/Third/Active"));
    ASSERT_TRUE(run.Tap("StagesPanel/FinalPanel/StartButton"));
    ASSERT_TRUE(run.RunUntilScene("LoadingChapter"));
    // The book follows the position of the marked picture, here index 1, and not the character who
    // happens to be shown in it.
    EXPECT_EQ(run.harness.Manager().GetBookIndex(), OnboardingScene::FinalBookIndexes[1]);
    EXPECT_EQ(run.ReadOrder(), std::to_string(OnboardingScene::FinalBookIndexes[1]));
    EXPECT_EQ(run.Achievement("StartFirstBook"), "1");
    // The second claim at the book start finds the welcome received and pays nothing more.
    EXPECT_EQ(run.AchievementWrites("SetupVarmo", "2"), 1);
    EXPECT_EQ(run.Entry("crystal"), run.crystalsBefore + 10);
    EXPECT_EQ(run.Entry("lamp"), run.lampsBefore + 1);
}

TEST(OnboardingTest, TheGreetingClaimsOnceThoughTappedAgainWhileTheClaimRuns) {
    OnboardingRun run;
    run.Start(false);
    // With this write held, the claim stays open and the clicks below arrive while it is still
    // running.
    run.harness.faults->Hold(run.AchievementWrite("SetupVarmo"));
    engine::Button& claim = run.ButtonAt("GreetingsPanel/Card/ClaimButton");
    // Click calls the button directly and skips the event system, so nothing drawn on top can stop
    // it. The claim itself has to ignore the repeats.
    claim.Click();
    claim.Click();
    run.harness.app.RunFrames(3);
    // The darkened loader covers the screen while the claim runs: a finger cannot reach the button.
    EXPECT_FALSE(run.Tap("GreetingsPanel/Card/ClaimButton"));
    claim.Click();
    run.harness.faults->ReleaseAll();
    ASSERT_TRUE(run.harness.RunUntil([&run] { return !run.Shown("GreetingsPanel"); }));
    // A click after the greeting has closed must not open a second claim either.
    claim.Click();
    run.harness.app.RunFrames(3);
    // Four direct clicks in all, one before the claim, two during it and one after, still come to
    // one payment and one start event.
    EXPECT_EQ(run.AchievementWrites("SetupVarmo", "2"), 1);
    EXPECT_EQ(run.Entry("crystal"), run.crystalsBefore + 10);
    EXPECT_EQ(run.Events("onboard_start").size(), 1u);
    EXPECT_FALSE(run.harness.SingletonObject("Loader")->activeSelf());
}

TEST(OnboardingTest, AFailedGreetingClaimLeavesTheGreetingToTryAgain) {
    OnboardingRun run;
    run.Start(false);
    run.harness.faults->Fail(OnboardingRun::WelcomePriceRead());
    ASSERT_TRUE(run.Tap("GreetingsPanel/Card/ClaimButton"));
    // A fixed number of frames, because the expected result is a greeting that stays, and that
    // gives no change to wait for.
    run.harness.app.RunFrames(5);
    EXPECT_TRUE(run.Shown("GreetingsPanel"));
    EXPECT_FALSE(run.harness.SingletonObject("Loader")->activeSelf());
    EXPECT_TRUE(run.harness.log.Contains(engine::LogLevel::Error, "the welcome reward was not claimed"));

    // With the fault lifted, the second tap has to go through in full, which it could not do if
    // the failed claim still counted as running.
    run.harness.faults->ClearRules();
    ASSERT_TRUE(run.Tap("GreetingsPanel/Card/ClaimButton"));
    ASSERT_TRUE(run.harness.RunUntil([&run] { return !run.Shown("GreetingsPanel"); }));
    EXPECT_EQ(run.Achievement("SetupVarmo"), "2");
    EXPECT_EQ(run.Entry("crystal"), run.crystalsBefore + 10);
}

TEST(OnboardingTest, EachStartButtonStartsTheBookOnceHoweverOftenItIsTapped) {
    struct Case {
        const char* name;
        bool profiling;
    };
    for (const Case& road : {Case{"teaser answers", true}, Case{"final start", false}}) {
        SCOPED_TRACE(road.name);
        // Each road gets a run of its own, so the counts of writes, events and chapter loads start
        // from zero.
        OnboardingRun run;
        run.Start(road.profiling);
        std::vector<engine::Ref<engine::Button>> starts;
        if (road.profiling) {
            run.TapThroughTheTeaser();
            // Both answers start the same book, so clicking them in turn checks that one guard
            // covers the two buttons.
            starts = {&run.ButtonAt("NakedPanel/Answer1Frame"), &run.ButtonAt("NakedPanel/Answer2Frame")};
        } else {
            ASSERT_TRUE(run.Tap("GreetingsPanel/Card/ClaimButton"));
            ASSERT_TRUE(run.harness.RunUntil([&run] { return !run.Shown("GreetingsPanel"); }));
            for (int stage = 0; stage < ChooseFavoritePanel::StageCount; ++stage) {
                // Three taps are what the first pair needs. Later pairs may need only two, and the
                // extra tap leaves their buttons in place.
                for (int step = 0; step < 3; ++step) {
                    ASSERT_TRUE(run.Tap("StagesPanel/Background"));
                }
                ASSERT_TRUE(run.Tap("StagesPanel/ButtonsFrame/LeftButton"));
            }
            // All three choices were left, yet the third picture is marked, so the expected book
            // is FinalBookIndexes[2].
            ASSERT_TRUE(run.Tap("StagesPanel/FinalPanel/Third/Image"));
            starts = {&run.ButtonAt("StagesPanel/FinalPanel/StartButton")};
        }
        // The first start waits on its unlock while the taps keep coming, and a start of another book with
        // them changes nothing either.
        run.harness.faults->Hold(run.AchievementWrite("StartFirstBook"));
        // On the teaser road this makes six clicks, three rounds over two buttons, and on the
        // other road three.
        for (int tap = 0; tap < 3; ++tap) {
            for (const engine::Ref<engine::Button>& start : starts) {
                // A Ref can turn empty when its button is gone, so it is tested before each click.
                if (start) {
                    start->Click();
                }
            }
            run.harness.app.RunFrames(1);
        }
        // Shows that the first start is still pending, so the call with another book below really
        // arrives in the middle of it.
        EXPECT_TRUE(run.FirstTime().IsStartingBook());
        run.FirstTime().StartBook(4);
        run.harness.app.RunFrames(1);
        run.harness.faults->ReleaseAll();
        ASSERT_TRUE(run.RunUntilScene("LoadingChapter"));
        // Gives a second start, had one been queued, the time to show up in chapterLoads.
        run.harness.app.RunFrames(5);
        EXPECT_EQ(run.chapterLoads, 1);
        EXPECT_EQ(run.AchievementWrites("StartFirstBook", "1"), 1);
        EXPECT_EQ(run.AchievementWrites("SetupVarmo", "2"), 1);
        EXPECT_EQ(run.Events("onboard_finish_reading_start").size(), 1u);
        // Only the teaser road reports onboard_finish, while the reading start above is reported
        // on both.
        EXPECT_EQ(run.Events("onboard_finish").size(), road.profiling ? 1u : 0u);
        EXPECT_EQ(run.Entry("crystal"), run.crystalsBefore + 10);
        const int book =
            road.profiling ? OnboardingScene::TeaserBookIndex : OnboardingScene::FinalBookIndexes[2];
        EXPECT_EQ(run.harness.Manager().GetBookIndex(), book);
        // A single entry also shows that the refused book 4 never entered the read order.
        EXPECT_EQ(run.ReadOrder(), std::to_string(book));
    }
}

TEST(OnboardingTest, AFailedBookStartHidesTheLoaderAndLetsTheReaderTryAgain) {
    OnboardingRun run;
    run.Start(true);
    run.TapThroughTheTeaser();
    // On this road the welcome is claimed as part of the book start, so failing its price read
    // makes the start itself fail.
    run.harness.faults->Fail(OnboardingRun::WelcomePriceRead());
    ASSERT_TRUE(run.Tap("NakedPanel/Answer1Frame"));
    run.harness.app.RunFrames(5);
    EXPECT_EQ(run.harness.ActiveScene(), "Onboarding");
    EXPECT_FALSE(run.harness.SingletonObject("Loader")->activeSelf());
    EXPECT_TRUE(run.harness.log.Contains(engine::LogLevel::Error, "book Amber Gate did not start"));

    run.harness.faults->ClearRules();
    // The retry uses the same button, so the failed start must have left both the button and the
    // starting state free again.
    ASSERT_TRUE(run.Tap("NakedPanel/Answer1Frame"));
    ASSERT_TRUE(run.RunUntilScene("LoadingChapter"));
    EXPECT_EQ(run.Achievement("SetupVarmo"), "2");
    // Moving to the front twice keeps one entry of the book.
    EXPECT_EQ(run.ReadOrder(), "0");
}

TEST(OnboardingTest, ABookOutsideTheCatalogueIsRefusedWithoutAWrite) {
    OnboardingRun run;
    run.Start(true);
    FirstTimePopUp& firstTime = run.FirstTime();
    // One position below zero and two past the end. They run one after another on the same pop-up,
    // so a refusal must not block the next call.
    for (int bookIndex : {-1, 5, 8}) {
        SCOPED_TRACE(bookIndex);
        firstTime.StartBook(bookIndex);
        run.harness.app.RunFrames(3);
        EXPECT_FALSE(firstTime.IsStartingBook());
        EXPECT_TRUE(run.harness.log.Contains(engine::LogLevel::Error,
                                             "no book at catalogue position " + std::to_string(bookIndex)));
    }
    EXPECT_EQ(run.AchievementWrites("StartFirstBook", "1"), 0);
    EXPECT_EQ(run.AchievementWrites("SetupVarmo", "2"), 0);
    // Tests for the key and not for an empty value, since a refused start must not write the
    // setting at all.
    EXPECT_FALSE(run.harness.settings.HasKey(PlayerPrefsHandler::BOOK_READ_ORDER_STR));
    EXPECT_EQ(run.harness.Manager().GetCurrentBook(), nullptr);
    EXPECT_EQ(run.harness.ActiveScene(), "Onboarding");
}

TEST(OnboardingTest, TheStartedBookMovesToTheFrontOfTheReadOrder) {
    struct Case {
        const char* stored;
        const char* expected;
    };
    // The book's first occurrence moves to the front and the rest keep their order. From "0|1|2"
    // that gives "1|0|2". In "0|1|4|1" only the first 1 moves, so the last one stays and the
    // result is "1|0|4|1". Text that is not a list of numbers is dropped, and the order begins
    // again with the started book.
    const Case cases[] = {
        {"", "1"}, {"1", "1"}, {"0|1|2", "1|0|2"}, {"0|1|4|1", "1|0|4|1"}, {"not|a|list", "1"},
    };
    for (const Case& order : cases) {
        SCOPED_TRACE(order.stored);
        // Starting a book leaves the onboarding scene, so each order needs a new run.
        OnboardingRun run;
        run.Start(true);
        run.harness.settings.SetString(PlayerPrefsHandler::BOOK_READ_ORDER_STR, order.stored);
        run.FirstTime().StartBook(1);
        ASSERT_TRUE(run.RunUntilScene("LoadingChapter"));
        EXPECT_EQ(run.ReadOrder(), order.expected);
        // The error must appear for the unreadable text and for no other case. The std::string
        // makes this compare characters and not pointers.
        EXPECT_EQ(run.harness.log.Contains(engine::LogLevel::Error, "book_read_order is unreadable"),
                  order.stored == std::string("not|a|list"));
    }
}

} // namespace
} // namespace varmo
