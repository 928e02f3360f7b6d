/*
 * Plays a whole chapter around an ad break in the started game, with simulated ads, connectivity
 * and database, and checks what the break costs and pays. AdBreak boots the game and picks a book,
 * Open builds the "Story" scene and runs until the break is reached or passed, and the tests then
 * press the pop-up's buttons and advance the clock until the home screen scene shows that the
 * story moved on. Results are read from ad requests, log lines, the crystal balance and the
 * handlers left on the static load event. Choose connectivity and ad behaviour before pressing the
 * video button.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerSimulation.h"
#include "game/backend/AdBonus.h"
#include "game/backend/NetworkManager.h"
#include "game/backend/services/AdvertisementService.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/story/NodeParser.h"
#include "game/story/ui/AdPopUps.h"
#include "tests/game/support/GraphBuilder.h"
#include "tests/game/support/StartupHarness.h"

#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace varmo::test {
namespace {

using platform::AdKind;
using Script = platform::SimulatedAdMediation::ShowScript;
using Outcome = Script::Outcome;

// Counts how often its object is shown: the ad-error pop-up goes with the scene as soon as the story moves
// on.
class ShowCounter : public engine::Behaviour {
public:
    // Holds a reference to the caller's counter, so the counter must outlive the component. Adding
    // it to a hidden pop-up counts nothing, which is why runs without an error expect 0.
    ShowCounter(engine::GameObject& owner, int& shows) : engine::Behaviour(owner), _shows(shows) {}
    void OnEnable() override { ++_shows; }

private:
    int& _shows;
};

// A chapter of four nodes around one ad break: 0 start, 1 the break, 2 a resume mark, 3 the chapter end
// (which opens "Homescreen", so the story moving on shows as the scene). The "Story" scene holds the ad
// break's pop-ups on a portrait canvas and the chapter driver.
class AdBreak {
public:
    // Throws because a constructor cannot use gtest's ASSERT macros, which return from the
    // function. The book must be set here, since Open names its graph after it.
    explicit AdBreak(bool injectFaults = false) {
        startup.injectFaults = injectFaults;
        if (!startup.BootToFirstScene()) {
            throw std::runtime_error("the game did not start");
        }
        NetworkManager& network = startup.Manager();
        network.SetCurrentBook(network.GetBookInfo().front());
        network.SetBookIndex(0);
        startup.app.SetScreenSize(1080, 1920);
        startup.app.Advance(1.0);
    }
    // Objects go first, while the errorShows counter they refer to still exists. The parser's
    // content, tap event and scene data are static and would otherwise carry over into the next
    // test.
    ~AdBreak() {
        startup.app.DestroyAllObjects();
        NodeParser::ClearContent();
        NodeParser::InputClicked.Clear();
        NodeParser::sceneData = ParseEntry();
    }

    void Open(const std::string& gameAdType) {
        const std::string graph = startup.Manager().GetBookName() + "0Rus0";
        NodeParser::content.subChapters.push_back(
            GraphBuilder(graph)
                .Step("I_AStartNode", 0, 1)
                .Step("E_EAdvertisementNode", 1, 2, {{"gameAdType", gameAdType}})
                .Step("H_ASafeNode", 2, 3)
                .Node("I_BEndNode", 3)
                .Build());
        // The scene builder captures this, so the AdBreak has to stay alive and in place while the
        // scene can be loaded. AdPopUps::Build fills the entry first; the counter needs its error
        // pop-up, and NodeParser takes the finished fields.
        startup.app.Scenes().Register("Story", [this](engine::Scene&) {
            engine::Canvas& canvas = engine::Canvas::Create("StoryInterface");
            canvas.gameObject().AddComponent<engine::EventSystem>();
            NodeParser::Fields fields;
            AdPopUps::Build(canvas.gameObject(), fields.parseEntry, nullptr);
            fields.parseEntry.adErrorPopUp->AddComponent<ShowCounter>(errorShows);
            engine::GameObject::Create("NodeParser").AddComponent<NodeParser>(fields);
        });
        startup.app.Scenes().Load("Story");
        startup.app.RunFrames(1);
        // The start node awaits the user record before it moves on to the break.
        startup.RunUntil([this] {
            // Two ways to be done: a break with a pop-up stores 2, the node after itself, and
            // waits there, while a break without one can run through to the chapter end and change
            // the scene before 2 is seen. The result is not checked here, so callers assert what
            // they need.
            return PlayerPrefsHandler::Store().GetInt(PlayerPrefsHandler::CURRENT_NODE_INT()) == 2 ||
                   startup.ActiveScene() != "Story";
        });
    }

    // False when the button has gone with its scene, so a late press is harmless.
    bool Press(const engine::Ref<engine::Button>& button) {
        return button && engine::ui::Tap(button->gameObject());
    }
    bool Shown(const engine::Ref<engine::GameObject>& object) const {
        return object && object->activeInHierarchy();
    }
    int Crystals() const {
        int crystals = 0;
        startup.Manager().GetDatabaseEntry("crystal", crystals);
        return crystals;
    }
    bool MovedOn() { return startup.ActiveScene() == NetworkManager::HomescreenScene; }

    StartupHarness startup;
    int errorShows = 0;
};

// One run of the break: how the video behaves, what the player presses and what must be counted
// afterwards. Shows are requests that reached the ad network, tries are logged attempts, so a
// failed try without a loaded video counts in tries alone.
struct FlowCase {
    std::string name;
    // The show the video gets; none: no video is loaded, so every show fails.
    std::optional<Script> show;
    bool online;
    // Presses in order: 'b' the video button, 't' the thank-you button.
    std::string presses;
    int shows;
    int tries;
    bool bonus;
    bool errorPopUp;
};

// gtest finds this by its name and argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const FlowCase& value, std::ostream* os) {
    *os << value.name;
}

class AdBreakFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(AdBreakFlow, TheBreakEndsOnceWithTheBonusWhenTheVideoFlowRan) {
    const FlowCase& expected = GetParam();
    AdBreak story;
    platform::SimulatedAdMediation& ads = story.startup.ads;
    story.startup.connectivity.answer =
        expected.online ? platform::Connectivity::Online : platform::Connectivity::Offline;
    if (expected.show) {
        ads.QueueShow(*expected.show);
    } else {
        // Fill is switched off before the loaded video expires; the other way round a reload could
        // succeed. The second that follows lets the game notice that it has no video.
        ads.Script(AdKind::RewardedVideo).fill = false;
        ads.Expire(AdKind::RewardedVideo);
        story.startup.app.Advance(1.0);
    }
    const int crystalsBefore = story.Crystals();
    story.Open("AdSponsorsPopUp");
    const ParseEntry& scene = NodeParser::sceneData;
    ASSERT_TRUE(story.Shown(scene.sponsorsThanksPopUp));

    for (char press : expected.presses) {
        // The result is ignored on purpose: in "bbt" the later presses may find their button
        // hidden, and the counts below show that they changed nothing.
        story.Press(press == 'b' ? scene.sponsorBoosterButton : scene.sponsorThanksButton);
        story.startup.app.RunFrames(1);
    }
    ASSERT_TRUE(story.startup.RunUntil([&] {
        story.startup.app.Advance(0.5);
        return story.MovedOn();
    }));

    EXPECT_EQ(ads.ShowRequests(AdKind::RewardedVideo), expected.shows);
    EXPECT_EQ(story.startup.CountLines("TryShowAd1"), expected.tries);
    EXPECT_EQ(story.Crystals(), crystalsBefore + (expected.bonus ? AdBonus::Crystals() : 0));
    EXPECT_EQ(story.errorShows, expected.errorPopUp ? 1 : 0);
    EXPECT_EQ(AdvertisementService::OnAdsTryToLoad.HandlerCount(), 0) << "the break still waits for a load";
}

// Thanking without a video pays nothing. Pressing the video button pays the bonus whether the
// video is finished, skipped or fails to show. A failure is tried three times online but once
// offline, and both then show the error pop-up.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdBreakFlow,
    ::testing::Values(FlowCase{"Thanks", Script{}, true, "t", 0, 0, false, false},
                      FlowCase{"VideoFinished", Script{0.2, 5.0, Outcome::WatchedToEnd, false}, true, "b", 1,
                               1, true, false},
                      FlowCase{"VideoSkipped", Script{0.2, 2.0, Outcome::ClosedEarly, false}, true, "b", 1, 1,
                               true, false},
                      FlowCase{"ThreeFailuresOnline", std::nullopt, true, "b", 0, 3, true, true},
                      FlowCase{"FailureOffline", std::nullopt, false, "b", 0, 1, true, true},
                      FlowCase{"DoublePress", Script{0.2, 5.0, Outcome::WatchedToEnd, false}, true, "bbt", 1,
                               1, true, false}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return info.param.name; });

TEST(AdBreakTest, AnOnlyAdBreakRecordsTheNodeAfterItAndMovesStraightOn) {
    AdBreak story;
    story.Open("OnlyAd");
    // The story may have left already when Open returns, so that is asked before running on.
    EXPECT_TRUE(story.MovedOn() || story.startup.RunUntil([&] { return story.MovedOn(); }));
    EXPECT_FALSE(story.Shown(NodeParser::sceneData.sponsorsThanksPopUp));
    EXPECT_EQ(story.startup.ads.ShowRequests(AdKind::RewardedVideo), 0);
}

// The stored node is 2, the one behind the break, so a chapter resumed from here does not play the
// break again.
TEST(AdBreakTest, TheBreakIsNeverTheResumePoint) {
    AdBreak story;
    story.Open("AdSponsorsPopUp");
    EXPECT_EQ(PlayerPrefsHandler::Store().GetInt(PlayerPrefsHandler::CURRENT_NODE_INT()), 2);
}

// With a load that takes 60 seconds and brings no video, the first try fails and the break waits
// on OnAdsTryToLoad. Leaving the scene must drop that handler: 61 seconds later the load is over,
// and a handler still there would log a second try.
TEST(AdBreakTest, ClosingTheChapterWhileARetryWaitsDropsTheWait) {
    AdBreak story;
    story.startup.ads.Script(AdKind::RewardedVideo).fill = false;
    story.startup.ads.Script(AdKind::RewardedVideo).loadSeconds = 60.0;
    story.startup.ads.Expire(AdKind::RewardedVideo);
    story.Open("AdSponsorsPopUp");
    story.Press(NodeParser::sceneData.sponsorBoosterButton);
    story.startup.app.RunFrames(3);
    ASSERT_EQ(AdvertisementService::OnAdsTryToLoad.HandlerCount(), 1);

    story.startup.app.Scenes().Load(std::string(NetworkManager::HomescreenScene));
    story.startup.app.RunFrames(2);
    EXPECT_EQ(AdvertisementService::OnAdsTryToLoad.HandlerCount(), 0);
    story.startup.app.Advance(61.0);
    EXPECT_EQ(story.startup.CountLines("TryShowAd1"), 1);
}

// Faults have to be enabled at the boot for startup.faults to be usable. The failure is set after
// Open, so the reads made while the chapter starts are not hit. A failed credit costs the bonus,
// not the way onwards.
TEST(AdBreakTest, ABonusThatCannotBeCreditedIsReportedAndTheStoryGoesOn) {
    AdBreak story(true);
    story.startup.ads.QueueShow(Script{0.2, 2.0, Outcome::WatchedToEnd, false});
    story.Open("AdSponsorsPopUp");
    // The credit reads the balance from the database first.
    story.startup.faults->Fail({std::nullopt, platform::DatabaseCall::GetValue});
    story.Press(NodeParser::sceneData.sponsorBoosterButton);
    ASSERT_TRUE(story.startup.RunUntil([&] {
        story.startup.app.Advance(0.5);
        return story.MovedOn();
    }));
    EXPECT_TRUE(story.startup.log.Contains(engine::LogLevel::Error, "the ad bonus could not be credited"));
}

} // namespace
} // namespace varmo::test
