/*
 * Runs a background change node inside a small two-node graph on a real stage and checks what it
 * does to the picture, the cast, the interface and the saved progress. A test loads the node with
 * its fields, enters it and moves the manual clock on; a counter on the sub-chapter end event
 * tells whether the walk went past the node. The scene lives in static state, which the bench
 * resets around every test.
 */
#include "game/story/nodes/StageNodes.h"

#include "engine/core/GameObject.h"
#include "engine/world/SpriteRenderer.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/stage/BackgroundHandler.h"
#include "game/stage/CameraController.h"
#include "game/stage/NpcController.h"
#include "game/stage/PlayerController.h"
#include "game/stage/StageBench.h"
#include "game/story/NodeParser.h"
#include "game/story/NodeWalker.h"
#include "game/story/nodes/SeamNodes.h"
#include "game/story/nodes/ValidationReport.h"
#include "tests/game/support/GraphBuilder.h"

#include <gtest/gtest.h>
#include <string>

namespace varmo {
namespace {

using nlohmann::json;

// A background change node (index 1) that leads to a sub-chapter end (index 2), on a stage with its cast.
class BackgroundChangeNodeTest : public ::testing::Test {
protected:
    // The cast is switched on here because the tests look for the node hiding it; rigs that were
    // off from the start would prove nothing.
    BackgroundChangeNodeTest() {
        NodeParser::content.backgroundData = {test::Background(0, "BgRoom", BackgroundType::Quadro),
                                              test::Background(1, "BgSchool", BackgroundType::Wide)};
        test::AddPicture("BgRoom");
        school = test::AddPicture("BgSchool");
        ParseEntry& scene = NodeParser::sceneData;
        scene.camera = bench.BuildStage();
        scene.player = PlayerController::Create(*bench.root);
        scene.npc = NpcController::Create(*bench.root);
        scene.gameUI = engine::GameObject::Create("GameUI", bench.root);
        scene.player->gameObject().SetActive(true);
        scene.npc->gameObject().SetActive(true);
        reached = I_DEndSubChapterNode::OnSubchapterEnd.SubscribeScoped([this] { ++reachedCount; });
    }
    // The event is static, so handlers left in it would outlive this fixture and be reached by
    // later tests.
    ~BackgroundChangeNodeTest() override { I_DEndSubChapterNode::OnSubchapterEnd.Clear(); }

    // Replaces the loaded graph, so a node reference from an earlier call should not be kept
    // across this one. The position asked for is zero-based: position 0 holds the node with index
    // 1. A node of another type makes the reference cast throw.
    B_ABackgroundChangeNode& Load(json fields) {
        NodeParser::content.subChapters.clear();
        NodeParser::content.subChapters.push_back(
            test::GraphBuilder("Amber Gate0Rus0")
                .Step("B_ABackgroundChangeNode", 1, 2, std::move(fields))
                .Node("I_DEndSubChapterNode", 2)
                .Build());
        return dynamic_cast<B_ABackgroundChangeNode&>(NodeParser::content.subChapters.back()->NodeAt(0));
    }

    ParseEntry& Scene() const { return NodeParser::sceneData; }
    BackgroundHandler& Background() const { return *Scene().camera->Background(); }
    const std::shared_ptr<engine::Sprite>& Shown() const {
        return Background().gameObject().GetComponent<engine::SpriteRenderer>()->sprite();
    }

    test::StageBench bench;
    std::shared_ptr<engine::Sprite> school;
    int reachedCount = 0;
    engine::Event<>::ScopedSubscription reached;
};

// The clock is never advanced here. The end node must have been reached by the time Enter returns,
// which shows that a time of 0 takes no frame.
TEST_F(BackgroundChangeNodeTest, WithoutTimeTheNodeChangesTheBackgroundAndMovesOnInsideItsEntry) {
    NodeWalker::Enter(
        Load({{"backgroundId", 1}, {"time", 0}, {"cameraPosition", 2}, {"effectType", "Whiteout"}}));

    EXPECT_EQ(Shown(), school);
    EXPECT_EQ(reachedCount, 1);
    EXPECT_TRUE(Scene().gameUI->activeSelf());
    EXPECT_FALSE(Scene().player->gameObject().activeSelf()) << "the rigs wait for a later node";
    EXPECT_FALSE(Scene().npc->gameObject().activeSelf());
    // The fallback -1 differs from the expected 1, so a node index that was never saved cannot
    // pass.
    EXPECT_EQ(bench.settings.GetInt("nodeAmber Gate", -1), 1);
    EXPECT_EQ(bench.settings.GetString("background_serializedAmber Gate"), "1|0|2|0|1");
}

// With no time given the default of 4 s applies. After 3.9 s the new picture is already up but the
// walk still waits; another 0.2 s makes 4.1 s, and the end node is reached and the interface
// returns.
TEST_F(BackgroundChangeNodeTest, WithTimeTheNodeWaitsForTheStageHidingTheCast) {
    NodeWalker::Enter(Load({{"backgroundId", 1}}));

    EXPECT_FALSE(Scene().gameUI->activeSelf());
    EXPECT_FALSE(Scene().player->gameObject().activeSelf());
    bench.app.Advance(3.9);
    EXPECT_EQ(reachedCount, 0) << "the default time is 4 s";
    EXPECT_EQ(Shown(), school);
    bench.app.Advance(0.2);
    EXPECT_EQ(reachedCount, 1);
    EXPECT_TRUE(Scene().gameUI->activeSelf());
}

// The two signs separate cutting from other ways of rounding: 3.7 becomes 3 where rounding to
// nearest gives 4, and -3.7 becomes -3 where rounding down gives -4.
TEST_F(BackgroundChangeNodeTest, TheStageTakesThePositionCutTowardZero) {
    for (double position : {3.7, -3.7}) {
        SCOPED_TRACE(position);
        NodeWalker::Enter(Load({{"backgroundId", 0}, {"time", 0}, {"cameraPosition", position}}));
        EXPECT_EQ(Background().currentBg().xPos, position > 0 ? 3 : -3);
    }
}

// The chapter has backgrounds 0 and 1, so id 5 finds none. The failure is logged, and the story
// still has to move on once the time of 1 s is over, or the reader would be stuck with the
// interface hidden.
TEST_F(BackgroundChangeNodeTest, ABackgroundTheChapterLacksIsLoggedAndTheChapterGoesOn) {
    NodeWalker::Enter(Load({{"backgroundId", 5}, {"time", 1}}));
    bench.app.Advance(1.2);

    EXPECT_EQ(reachedCount, 1);
    EXPECT_TRUE(Scene().gameUI->activeSelf());
    EXPECT_TRUE(bench.log.Contains(engine::LogLevel::Error, "no chapter background 5"));
}

TEST_F(BackgroundChangeNodeTest, AClosedChapterLetsGoOfTheStage) {
    B_ABackgroundChangeNode& node = Load({{"backgroundId", 1}, {"time", 1}});
    NodeWalker::Enter(node);
    // Called while the node is still waiting for its 1 s. The clock then passes that time, so a
    // subscription left behind would carry the walk to the end node and raise the counter.
    node.DisableActions();

    bench.app.Advance(1.2);

    EXPECT_EQ(reachedCount, 0);
    EXPECT_EQ(CameraController::NodeFinished.HandlerCount(), 0);
}

// Checks the node without entering it. Position 12 and time 10 are still accepted, while 13,
// -12.5, 11 and -0.5 are reported. Both fields are checked independently, so a node with two bad
// values gives two messages, the position first.
TEST_F(BackgroundChangeNodeTest, ValidationReportsAPositionOrATimeOutOfRange) {
    struct Case {
        json fields;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {{{"cameraPosition", 12}, {"time", 10}}, {}},
        {{{"cameraPosition", -12.5}}, {"Wrong background position in "}},
        {{{"time", -0.5}}, {"Wrong time scale in "}},
        {{{"cameraPosition", 13}, {"time", 11}}, {"Wrong background position in ", "Wrong time scale in "}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.fields.dump());
        ValidationReport report;
        Load(test.fields).Validate(report);
        // Must stop the test on a mismatch, because the loop below indexes the messages by the
        // number of expected problems and would run past a shorter list.
        ASSERT_EQ(report.Messages().size(), test.problems.size());
        for (std::size_t i = 0; i < test.problems.size(); ++i) {
            // The expected text is a part of the message, so whatever follows it, such as the
            // place, is left open.
            EXPECT_NE(report.Messages()[i].find(test.problems[i]), std::string::npos) << report.Messages()[i];
        }
    }
}

} // namespace
} // namespace varmo
