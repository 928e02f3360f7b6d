/*
 * Runs one story node at a time on a stage with a full cast and checks what it does there and when
 * it hands the story on. Load builds a two-node sub-chapter, NodeWalker enters the first node, and
 * the sub-chapter end behind it raises an event counted in reachedCount, so that count stands for
 * the story having moved on. Nodes that wait are finished by advancing the bench's clock or
 * raising a tap. Parser content, scene data and the events are static, so repeated visits reset
 * the count and the cast by hand.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/stage/ArtHandler.h"
#include "game/stage/AudioSorceManager.h"
#include "game/stage/BackgroundHandler.h"
#include "game/stage/CameraController.h"
#include "game/stage/NpcController.h"
#include "game/stage/PlayerController.h"
#include "game/stage/StageBench.h"
#include "game/story/NodeParser.h"
#include "game/story/NodeWalker.h"
#include "game/story/nodes/SeamNodes.h"
#include "game/story/nodes/StageNodes.h"
#include "game/story/nodes/ValidationReport.h"
#include "game/story/ui/NpcEmotionReaction.h"
#include "tests/game/support/GraphBuilder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;

// One node of a kind (index 1) leading to a sub-chapter end (index 2), on a stage with its whole cast.
class StageKindsTest : public ::testing::Test {
protected:
    // The background and art records are in place before SetBackground picks background 1, the
    // wide one, and puts it at x = 2, the start position that a later test measures from.
    StageKindsTest() {
        NodeParser::content.backgroundData = {test::Background(0, "BgRoom", BackgroundType::Quadro),
                                              test::Background(1, "BgSchool", BackgroundType::Wide)};
        test::AddPicture("BgRoom");
        test::AddPicture("BgSchool");
        test::AddPicture("ArtBase");
        ArtEntry art;
        art.name = "letter";
        ArtVariant layer;
        layer.sprite = {"ArtBase"};
        art.artDetails = {layer};
        NodeParser::content.artData = {art};
        ParseEntry& scene = NodeParser::sceneData;
        scene.camera = bench.BuildStage({test::SolidPicture(engine::Color::Black(), "EffectBlack")});
        scene.camera->Background()->SetBackground(1, 2, false, false);
        scene.player = PlayerController::Create(*bench.root);
        scene.npc = NpcController::Create(*bench.root);
        scene.gameUI = engine::GameObject::Create("GameUI", bench.root);
        scene.visualUI = engine::GameObject::Create("VisualUI", bench.root);
        scene.reactionSnackBar = NpcEmotionReaction::Create(*bench.root, {}).gameObject();
        scene.reactionSnackBar->SetActive(false);
        ShowCast(true);
        // The test graph uses the indices 1 and 2, so 7 matches neither. A node that records
        // itself turns it into 1; a 7 still in place shows that the visit recorded nothing.
        bench.settings.SetInt(PlayerPrefsHandler::CURRENT_NODE_INT(), 7);
        reached = I_DEndSubChapterNode::OnSubchapterEnd.SubscribeScoped([this] { ++reachedCount; });
    }
    ~StageKindsTest() override { I_DEndSubChapterNode::OnSubchapterEnd.Clear(); }

    // Replaces the whole sub-chapter list, so use the returned node before the next Load. The step
    // is added first and sits at position 0 although its index is 1: NodeAt goes by position, the
    // resume point by index.
    BaseNode& Load(const std::string& kind, json fields) {
        NodeParser::content.subChapters.clear();
        NodeParser::content.subChapters.push_back(test::GraphBuilder("Amber Gate0Rus0")
                                                      .Step(kind, 1, 2, std::move(fields))
                                                      .Node("I_DEndSubChapterNode", 2)
                                                      .Build());
        return NodeParser::content.subChapters.back()->NodeAt(0);
    }
    // Sets the objects directly, without a node. Repeated visits need it because a finished node
    // can leave the main character and the NPC hidden.
    void ShowCast(bool shown) const {
        Scene().gameUI->SetActive(shown);
        Scene().visualUI->SetActive(shown);
        Scene().player->gameObject().SetActive(shown);
        Scene().npc->gameObject().SetActive(shown);
    }
    // Interface, visual interface, main character, NPC: "1" shown, "0" hidden.
    std::string Cast() const {
        std::string cast;
        for (bool shown :
             {Scene().gameUI->activeSelf(), Scene().visualUI->activeSelf(),
              Scene().player->gameObject().activeSelf(), Scene().npc->gameObject().activeSelf()}) {
            cast += shown ? "1" : "0";
        }
        return cast;
    }

    ParseEntry& Scene() const { return NodeParser::sceneData; }
    float BackgroundX() const { return Scene().camera->Background()->transform().LocalPosition().x; }
    std::size_t ArtLayers() const { return Scene().camera->Art()->ArtImages().size(); }

    test::StageBench bench;
    int reachedCount = 0;
    engine::Event<>::ScopedSubscription reached;
};

// With a time or speed ratio of 0 the stage reports the end within the call that starts the job. A
// node that subscribed to NodeFinished after that call would miss the report and wait on, so a
// count of 1 with no clock advance proves the order.
TEST_F(StageKindsTest, AWaitingKindWithoutTimeSubscribesFirstAndMovesOnInsideItsEntry) {
    struct Case {
        const char* kind;
        json fields;
        // After the stage reports the job done: interface, visual interface, main character, NPC.
        const char* cast;
    };
    const Case cases[] = {
        {"B_ABackgroundChangeNode", {{"backgroundId", 0}, {"time", 0}}, "1100"},
        {"B_CBackgroundShowNode", {{"speedRatio", 0}, {"endPoint", 0}}, "1100"},
        {"B_ESetEffectBackgroundNode", {{"time", 0}}, "1100"},
        {"E_AEffectBackgroundNode", {{"time", 0}, {"hideUI", false}}, "1100"},
        {"E_CVisualEffectNode", {{"time", 0}, {"effectType", "ScreenShake"}}, "1111"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.kind);
        ShowCast(true);
        reachedCount = 0;

        NodeWalker::Enter(Load(test.kind, test.fields));

        EXPECT_EQ(reachedCount, 1);
        EXPECT_EQ(Cast(), test.cast);
        // The wait has to take its handler off again, or the end of the next stage job would move
        // the story on a second time.
        EXPECT_EQ(CameraController::NodeFinished.HandlerCount(), 0);
        EXPECT_EQ(bench.settings.GetInt(PlayerPrefsHandler::CURRENT_NODE_INT()), 1);
    }
}

// The fraction is dropped, neither rounded nor floored: 3.7 becomes 3 where rounding gives 4, and
// -3.7 becomes -3 where flooring gives -4.
TEST_F(StageKindsTest, PositionsReachTheStageCutTowardZero) {
    struct Case {
        const char* kind;
        const char* field;
        double value;
        float expected;
    };
    const Case cases[] = {
        {"B_BBackgroundMoveNode", "xPos", 3.7, 3.0f},
        {"B_BBackgroundMoveNode", "xPos", -3.7, -3.0f},
        {"B_CBackgroundShowNode", "endPoint", 5.9, 5.0f},
        {"B_CBackgroundShowNode", "endPoint", -5.9, -5.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.kind) + " " + std::to_string(test.value));
        reachedCount = 0;
        NodeWalker::Enter(Load(test.kind, {{test.field, test.value}, {"speedRatio", 0.1}}));
        bench.app.Advance(2.0);
        EXPECT_EQ(reachedCount, 1);
        EXPECT_FLOAT_EQ(BackgroundX(), test.expected);
        EXPECT_EQ(Cast(), "1100");
    }
}

// With the setting at 0 the show leaves the stage as it is: no wait, no move away from x = 2 and
// no change to the cast, hence 1111 instead of the 1100 that a finished show leaves.
TEST_F(StageKindsTest, WithBackgroundAnimationOffAShowMovesOnAtOnceAndTheBackgroundStays) {
    bench.settings.SetInt(std::string(PlayerPrefsHandler::ANIMATION_BACKGROUND_INT), 0);

    NodeWalker::Enter(Load("B_CBackgroundShowNode", {{"direction", "RightToLeft"}, {"endPoint", -4}}));

    EXPECT_EQ(reachedCount, 1);
    EXPECT_FLOAT_EQ(BackgroundX(), 2.0f);
    EXPECT_EQ(Cast(), "1111");
    NodeWalker::Enter(Load("B_BBackgroundMoveNode", {{"xPos", 6}, {"speedRatio", 0.5}}));
    bench.app.Advance(1.0);
    EXPECT_EQ(reachedCount, 2) << "a plain move still runs";
    EXPECT_FLOAT_EQ(BackgroundX(), 6.0f);
}

// With hideUI true the cast stays at 1111. With false the fade starts by hiding everything but the
// visual interface, 0100, and its end turns the interface back on, 1100, while the main character
// and the NPC stay hidden.
TEST_F(StageKindsTest, AFadeKeepsTheCastOnlyWhenItSaysSoAndBringsBackOnlyTheInterface) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        ShowCast(true);
        reachedCount = 0;
        NodeWalker::Enter(Load("E_AEffectBackgroundNode", {{"time", 1}, {"hideUI", keep}}));
        EXPECT_EQ(Cast(), keep ? "1111" : "0100");
        bench.app.Advance(1.1);
        EXPECT_EQ(reachedCount, 1);
        EXPECT_EQ(Cast(), keep ? "1111" : "1100");
    }
}

// Neither node waits: no clock time passes between Enter and the checks. The count is not reset in
// between, so the second node brings it to 2.
TEST_F(StageKindsTest, ABlurAndAReactionMoveOnInTheSameStep) {
    NodeWalker::Enter(Load("E_BBlurBackgroundNode", {{"on", true}}));
    EXPECT_EQ(reachedCount, 1);
    EXPECT_TRUE(Scene().camera->gameObject().Find("Blur")->activeSelf());

    NodeWalker::Enter(
        Load("E_DReactionNPCNode", {{"dialogLine", "She liked that."}, {"reactionType", "Emoji"}}));
    EXPECT_EQ(reachedCount, 2);
    EXPECT_TRUE(Scene().reactionSnackBar->activeSelf());
}

// The visit has three phases: a one-second fade-in that ignores taps, a wait for InputClicked, and
// a one-second fade-out before the story moves on. Both port names start the fade-out and both end
// at the sub-chapter end, so "entry" does not lead backwards here.
TEST_F(StageKindsTest, TheArtWaitsForATapAfterItIsShownAndABackPressTakesItDownToo) {
    for (const char* port : {"exit", "entry"}) {
        SCOPED_TRACE(port);
        reachedCount = 0;
        ShowCast(true);
        NodeWalker::Enter(Load("B_DArtShowNode", {{"artId", 0}, {"time", 1}}));
        EXPECT_EQ(Cast(), "0000");

        // 0.3 + 0.8 = 1.1 seconds, just past the fade-in. Had the early tap been taken, the
        // fade-out would be running and the cast would read 0000 instead of 1000.
        bench.app.Advance(0.3);
        NodeParser::InputClicked.Raise("exit");
        bench.app.Advance(0.8);
        EXPECT_EQ(ArtLayers(), 1u) << "a tap during the fade-in reaches nobody";
        EXPECT_EQ(Cast(), "1000");
        EXPECT_EQ(reachedCount, 0);

        NodeParser::InputClicked.Raise(port);
        EXPECT_EQ(Cast(), "0000");
        bench.app.Advance(1.1);
        EXPECT_EQ(ArtLayers(), 0u);
        EXPECT_EQ(Cast(), "1100");
        EXPECT_EQ(reachedCount, 1);
        EXPECT_EQ(bench.settings.GetInt(PlayerPrefsHandler::CURRENT_NODE_INT()), 7)
            << "the art never becomes the resume point";
    }
}

// With time 0 the art is up inside Enter and its tap handler is already subscribed. InputClicked
// outlives the chapter, so ClearContent has to remove the handler, or a later tap would still
// reach a node of the closed chapter.
TEST_F(StageKindsTest, ClosingTheChapterOnAnArtDropsItsTapHandler) {
    NodeWalker::Enter(Load("B_DArtShowNode", {{"artId", 0}, {"time", 0}}));
    ASSERT_EQ(NodeParser::InputClicked.HandlerCount(), 1);

    NodeParser::ClearContent();

    EXPECT_EQ(NodeParser::InputClicked.HandlerCount(), 0);
    NodeParser::InputClicked.Raise("exit");
    bench.app.Advance(0.5);
    EXPECT_EQ(reachedCount, 0);
}

// After 1.2 seconds the one-second shake is past its time, so a wait that was still subscribed
// would have moved the story on.
TEST_F(StageKindsTest, AClosedChapterLetsGoOfAStageWait) {
    BaseNode& node = Load("E_CVisualEffectNode", {{"time", 1}, {"effectType", "ScreenShake"}});
    NodeWalker::Enter(node);
    node.DisableActions();

    bench.app.Advance(1.2);

    EXPECT_EQ(reachedCount, 0);
    EXPECT_EQ(CameraController::NodeFinished.HandlerCount(), 0);
}

TEST_F(StageKindsTest, TheSoundNodesAskTheChapterAudioAndMoveOn) {
    // Two entries make the ids 0 and 1 valid in both lists. Load replaces just the sub-chapters,
    // so the sizes hold for the visits below.
    NodeParser::content.melodyData.resize(2);
    NodeParser::audioBackgroundsList.resize(2);
    Scene().audioSorceManager = AudioSorceManager::Create(*bench.root);

    NodeWalker::Enter(Load("F_CPlaySoundMelodyNode", {{"audioId", 1}}));
    NodeWalker::Enter(Load("F_BPlaySoundBackNode", {{"audioId", 1}}));
    EXPECT_EQ(bench.settings.GetInt(PlayerPrefsHandler::CURRENT_MELODY_SOUND_INT()), 1);
    EXPECT_EQ(bench.settings.GetInt(PlayerPrefsHandler::CURRENT_BACKGROUND_SOUND_INT()), 1);
    // A stop stores -1, not the id 0 that comes with it.
    NodeWalker::Enter(Load("F_BPlaySoundBackNode", {{"audioId", 0}, {"stop", true}}));
    EXPECT_EQ(bench.settings.GetInt(PlayerPrefsHandler::CURRENT_BACKGROUND_SOUND_INT()), -1);
    NodeWalker::Enter(Load("F_APlaySoundEffectNode", {{"audioId", 0}}));
    EXPECT_EQ(reachedCount, 4);
    NodeParser::audioBackgroundsList.clear();
}

// The values sit on both sides of the limits: a move accepts x = 12 and reports -12.5, a show
// accepts 8 and reports 9, and a speed ratio of 10 passes while 11 and -1 are reported. An empty
// problem list means the node must report nothing.
TEST_F(StageKindsTest, ValidationReportsEachKindsValuesOutOfRange) {
    struct Case {
        const char* kind;
        json fields;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"B_BBackgroundMoveNode", {{"xPos", 12}, {"speedRatio", 10}}, {}},
        {"B_BBackgroundMoveNode",
         {{"xPos", -12.5}, {"speedRatio", -1}},
         {"Wrong background position in ", "Wrong time scale in "}},
        {"B_CBackgroundShowNode", {{"endPoint", 8}}, {}},
        {"B_CBackgroundShowNode",
         {{"endPoint", 9}, {"speedRatio", 11}},
         {"Wrong background position in ", "Wrong time scale in "}},
        {"B_ESetEffectBackgroundNode", {{"time", 10.5}}, {"Wrong time scale in "}},
        {"E_AEffectBackgroundNode", {{"time", -0.1}}, {"Wrong time scale in "}},
        {"E_CVisualEffectNode", {{"time", 11}}, {"Wrong time scale in "}},
        {"E_CVisualEffectNode", {{"time", 0}}, {}},
        {"E_DReactionNPCNode", {{"dialogLine", ""}}, {"Empty reaction"}},
        {"E_DReactionNPCNode", {{"dialogLine", "She liked that."}}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.kind) + " " + test.fields.dump());
        ValidationReport report;
        Load(test.kind, test.fields).Validate(report);
        // This has to stop the test on a mismatch, as the loop below indexes the messages by
        // expected problem. Their order counts too: position before time scale.
        ASSERT_EQ(report.Messages().size(), test.problems.size());
        for (std::size_t i = 0; i < test.problems.size(); ++i) {
            EXPECT_NE(report.Messages()[i].find(test.problems[i]), std::string::npos) << report.Messages()[i];
        }
    }
}

} // namespace
} // namespace varmo
