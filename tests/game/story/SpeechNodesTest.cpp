/*
 * Runs speech, wordless, text card and tip nodes on a SpeechStage and checks what the player would
 * see. Most tests load a small graph, enter a node by index, then press "exit" or "entry" and let
 * time pass between checks of the scene data. Positions are compared at the start and the end of a
 * slide, so the timings used here are tied to the lengths of the slide and the interface outro.
 * The last test needs no stage: it validates tip nodes straight from a loaded graph.
 */
#include "game/story/nodes/SpeechNodes.h"

#include "engine/core/GameObject.h"
#include "engine/text/RichTextParser.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/model/NpcEntry.h"
#include "game/stage/CameraController.h"
#include "game/stage/NpcController.h"
#include "game/stage/PlayerController.h"
#include "game/story/ChapterGraph.h"
#include "game/story/NodeParser.h"
#include "game/story/SpeechStage.h"
#include "game/story/nodes/ValidationReport.h"
#include "game/story/ui/TextOnBackground.h"
#include "game/support/DrawnBounds.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;
using test::GraphBuilder;

// How far to the side of its resting place a character begins its slide in and ends its slide out.
constexpr float slideDistance = 0.48f;
// Resting places relative to the camera's x; a negative value is left of it. The npc value is
// given to the test characters as their shift and is mirrored for the left side.
constexpr float mcShift = -1.37f;
constexpr float npcShift = 1.2f;
// Past the 0.175 s slide and the 0.24 s interface outro.
constexpr double settled = 0.3;

float X(const engine::Ref<PlayerController>& rig) { return rig->transform().Position().x; }
float X(const engine::Ref<NpcController>& rig) { return rig->transform().Position().x; }

NpcEntry Character(const std::string& name, float shift) {
    NpcEntry character;
    character.name = name;
    character.shift = shift;
    return character;
}

// Which of the four speaker anchors are shown, in the order speak, mind, npc, npc mind.
std::vector<bool> SpeakerAnchors() {
    const ParseEntry& scene = NodeParser::sceneData;
    return {scene.characterSpeakPoint->activeSelf(), scene.characterMindPoint->activeSelf(),
            scene.npcPoint->activeSelf(), scene.npcMindPoint->activeSelf()};
}

// Walks one graph through both sides, speech and thought, and both character lists. Each character
// list gets one entry, so npcId 0 means Mira for A_BNpcDialogNode and Lev for A_ECnpcDialogNode,
// which shows that the node type picks the list.
TEST(SpeechNodesTest, NpcLinesUseTheAnchorOfTheirSideAndStandAtTheirShift) {
    struct Case {
        const char* type;
        bool left;
        bool npcMind;
        std::string altName;
        std::vector<bool> anchors;
        std::string shownName;
    };
    // On the left an npc borrows the main character's two anchors, on the right it has its own. An
    // empty altName falls back to the character's name.
    const std::vector<Case> cases = {
        {"A_BNpcDialogNode", true, false, "", {true, false, false, false}, "Mira"},
        {"A_BNpcDialogNode", true, true, "", {false, true, false, false}, "Mira"},
        {"A_BNpcDialogNode", false, false, "Незнакомка", {false, false, true, false}, "Незнакомка"},
        {"A_BNpcDialogNode", false, true, "", {false, false, false, true}, "Mira"},
        {"A_ECnpcDialogNode", true, true, "", {false, true, false, false}, "Lev"},
        {"A_ECnpcDialogNode", false, false, "", {false, false, true, false}, "Lev"},
    };
    test::SpeechStage stage;
    stage.SetTyping(false);
    NodeParser::content.npcData.push_back(Character("Mira", npcShift));
    NodeParser::content.npcCustomizedData.push_back(Character("Lev", npcShift));
    // Off zero, so that a position worked out without the camera would fail. On the left the
    // character rests at 2 - 1.2 = 0.8 and starts from 0.32; on the right it rests at 3.2 and
    // starts from 3.68.
    const float cameraX = 2.0f;
    NodeParser::sceneData.camera->transform().SetPosition({cameraX, 0.0f, -10.0f});
    GraphBuilder graph("Amber Gate0Rus0");
    graph.Step("H_HEmptyNode", 0, 1);
    // Node 0 is the empty opening node, so case i sits at node i + 1: the six cases take nodes 1
    // to 6 and the end node is 7.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        graph.Step(cases[i].type, index, index + 1,
                   {{"npcId", 0},
                    {"dialogLine", "Реплика"},
                    {"left", cases[i].left},
                    {"npcMind", cases[i].npcMind},
                    {"altName", cases[i].altName}});
    }
    graph.Node("I_DEndSubChapterNode", static_cast<int>(cases.size()) + 1);
    stage.Load(graph);

    BaseNode* previous = nullptr;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& test = cases[i];
        SCOPED_TRACE(std::string(test.type) + (test.left ? " left" : " right") + (test.npcMind ? " mind" : ""));
        // The loop enters nodes directly instead of pressing "exit", so the node before has to be
        // shut down by hand.
        if (previous) {
            previous->DisableActions();
        }
        previous = &stage.Enter(static_cast<int>(i) + 1);
        const float direction = test.left ? 1.0f : -1.0f;
        const float shift = test.left ? -npcShift : npcShift;
        EXPECT_EQ(SpeakerAnchors(), test.anchors);
        EXPECT_EQ(NodeParser::sceneData.nameText->text(), test.shownName);
        EXPECT_FALSE(NodeParser::sceneData.storytellerPoint->activeSelf());
        EXPECT_TRUE(NodeParser::sceneData.npc->gameObject().activeSelf());
        EXPECT_FALSE(NodeParser::sceneData.player->gameObject().activeSelf());
        // Read before time has advanced, so this is the start of the slide; the same check after
        // the wait gives the resting place.
        EXPECT_NEAR(X(NodeParser::sceneData.npc), cameraX + shift - direction * slideDistance, 1e-4);
        stage.RunSeconds(settled);
        EXPECT_NEAR(X(NodeParser::sceneData.npc), cameraX + shift, 1e-4);
        EXPECT_EQ(stage.StoredNode(), static_cast<int>(i) + 1);
    }
    // The last, on the right, slides back out to the right and the next node follows.
    stage.Press("exit");
    stage.RunSeconds(settled);
    EXPECT_NEAR(X(NodeParser::sceneData.npc), cameraX + npcShift + slideDistance, 1e-4);
    // The chapter has run into its end node, and no node may be left listening for taps.
    EXPECT_EQ(NodeParser::InputClicked.HandlerCount(), 0);
}

// Three lines marked as start, middle and end of a monologue. The character comes in from -1.37 -
// 0.48 = -1.85 with the first line and goes back there after the third.
TEST(SpeechNodesTest, AMonologueSlidesTheMainCharacterInOnceAndOutOnce) {
    test::SpeechStage stage;
    stage.SetTyping(false);
    stage.Load(GraphBuilder("Amber Gate0Rus0")
                   .Step("H_HEmptyNode", 0, 1)
                   .Step("A_AMcDialogNode", 1, 2, {{"dialogLine", "Раз"}, {"monologueState", "StartMonologue"}})
                   .Step("A_CMcMindNode", 2, 3, {{"dialogLine", "Два"}, {"monologueState", "Monologue"}})
                   .Step("A_AMcDialogNode", 3, 4, {{"dialogLine", "Три"}, {"monologueState", "EndMonologue"}})
                   .Node("I_DEndSubChapterNode", 4));
    const engine::Ref<PlayerController>& player = NodeParser::sceneData.player;
    const float off = mcShift - slideDistance;

    stage.Enter(1);
    EXPECT_NEAR(X(player), off, 1e-4);
    EXPECT_TRUE(NodeParser::sceneData.characterSpeakPoint->activeSelf());
    stage.RunSeconds(settled);
    EXPECT_NEAR(X(player), mcShift, 1e-4);

    // Through the run the character stands still: no slide out after the first line, no slide in later.
    float lowest = X(player);
    for (int line = 1; line <= 2; ++line) {
        stage.Press("exit");
        for (int frame = 0; frame < 30; ++frame) {
            stage.harness.app.RunFrames(1);
            lowest = std::min(lowest, X(player));
        }
    }
    // Two presses from node 1 lead to node 3, the closing line, with the character still in view.
    EXPECT_EQ(stage.StoredNode(), 3);
    EXPECT_NEAR(lowest, mcShift, 1e-4);
    EXPECT_TRUE(NodeParser::sceneData.player->gameObject().activeSelf());

    stage.Press("exit");
    stage.RunSeconds(settled);
    EXPECT_NEAR(X(player), off, 1e-4);
}

// Typing stays on here. The first line is short enough to finish, the second long enough to be
// interrupted, and the step back must leave no trace of the interrupted one.
TEST(SpeechNodesTest, BackDuringTypingReentersThePreviousNodeAndGivesTheTapsBack) {
    test::SpeechStage stage;
    const std::string first = "Ночь была тихой.";
    stage.Load(GraphBuilder("Amber Gate0Rus0")
                   .Step("H_HEmptyNode", 0, 1)
                   .Step("A_DStorytellerNode", 1, 2, {{"dialogLine", first}})
                   .Step("A_AMcDialogNode", 2, 3,
                         {{"dialogLine", "Я шла по длинной улице и думала о том, что сказала бабушка про старые ворота "
                                         "у реки, и никак не могла понять, зачем она это сказала"}})
                   .Node("I_DEndSubChapterNode", 3));
    stage.Enter(1);
    EXPECT_TRUE(NodeParser::sceneData.storytellerPoint->activeSelf());
    stage.RunSeconds(0.5);
    stage.Press("exit");
    stage.RunSeconds(settled);
    ASSERT_EQ(stage.StoredNode(), 2);
    // While a line is typed the input zone takes no taps. The test can still go back because Press
    // raises the event itself and does not go through the zone.
    ASSERT_FALSE(stage.inputZone->raycastTarget()) << "the long line is still being typed";

    stage.Press("entry");
    stage.RunSeconds(settled);
    EXPECT_EQ(stage.StoredNode(), 1);
    EXPECT_EQ(NodeParser::sceneData.debugIndex->text(), "Index: 1");
    EXPECT_TRUE(NodeParser::sceneData.storytellerPoint->activeSelf());
    EXPECT_FALSE(NodeParser::sceneData.characterSpeakPoint->activeSelf());
    stage.RunSeconds(0.5);
    // A typed line ends with an added space, whereas a line shown at once, as in the test of an
    // npc id outside the list, equals its source text.
    EXPECT_EQ(stage.Line().text(), first + " ");
    // Here -1 means no limit on the visible characters: the typing has run to its end.
    EXPECT_EQ(stage.Line().maxVisibleCharacters(), -1);
    EXPECT_TRUE(stage.inputZone->raycastTarget());
    EXPECT_TRUE(NodeParser::customizationAllowedText);
}

TEST(SpeechNodesTest, TheTextCardShowsASecondLaterUnlessTheReaderTappedFirst) {
    test::SpeechStage stage;
    stage.SetTyping(false);
    // Gives backgroundId 0 an entry to refer to.
    NodeParser::content.backgroundData.emplace_back();
    stage.Load(GraphBuilder("Amber Gate0Rus0")
                   .Step("H_HEmptyNode", 0, 1)
                   .Step("A_GTextOnBGNode", 1, 2,
                         {{"headerLine", "Глава 1"}, {"dialogLine", "Утро"}, {"subLine", ""}, {"backgroundId", 0}})
                   .Step("A_DStorytellerNode", 2, 3, {{"dialogLine", "Дальше"}})
                   .Node("I_DEndSubChapterNode", 3));
    ParseEntry& scene = NodeParser::sceneData;
    engine::GameObject& card = scene.textOnBG->gameObject();

    stage.Enter(1);
    EXPECT_FALSE(scene.visualUI->activeSelf());
    EXPECT_FALSE(scene.player->gameObject().activeSelf());
    EXPECT_FALSE(scene.npc->gameObject().activeSelf());
    // The two waits bracket the one second delay: after 0.9 s the card is still hidden, after 1.1
    // s it is up.
    stage.RunSeconds(0.9);
    EXPECT_FALSE(card.activeSelf());
    stage.RunSeconds(0.2);
    ASSERT_TRUE(card.activeSelf());
    EXPECT_EQ(card.Find("HeaderText")->GetComponent<engine::Text>()->text(), "Глава 1");
    EXPECT_EQ(card.Find("DialogText")->GetComponent<engine::Text>()->text(), "Утро");
    EXPECT_FALSE(card.Find("SubText")->activeSelf()) << "an empty sub-line takes no room";
    EXPECT_FALSE(scene.visualUI->activeSelf());

    // The press hides the card, brings the interface back and stores the next node at once, with
    // no time run in between.
    stage.Press("exit");
    EXPECT_FALSE(card.activeSelf());
    EXPECT_TRUE(scene.visualUI->activeSelf());
    EXPECT_EQ(stage.StoredNode(), 2);

    // Back to the card, and away again before it has shown: it must not pop up over the next line.
    stage.Press("entry");
    stage.RunSeconds(settled);
    ASSERT_EQ(stage.StoredNode(), 1);
    // Together with the wait before it, no more than 0.6 s have passed since the step back, so the
    // card's second is not over. The 1.5 s after the press then run well beyond the moment it
    // would have appeared.
    stage.RunSeconds(0.3);
    stage.Press("exit");
    stage.RunSeconds(1.5);
    EXPECT_FALSE(card.activeSelf());
    EXPECT_EQ(stage.StoredNode(), 2);
}

TEST(SpeechNodesTest, AHeroWithoutWordsOnTheLeftEntersFromTheRightAndMovesOnAfterItsSlide) {
    test::SpeechStage stage;
    const float cameraX = 2.0f;
    NodeParser::sceneData.camera->transform().SetPosition({cameraX, 0.0f, -10.0f});
    stage.Load(GraphBuilder("Amber Gate0Rus0")
                   .Step("H_HEmptyNode", 0, 1)
                   .Step("A_FCharacterNoWordsNode", 1, 2, {{"isHero", true}, {"left", true}})
                   .Step("H_HEmptyNode", 2, 3)
                   .Node("I_DEndSubChapterNode", 3));
    const engine::Ref<PlayerController>& player = NodeParser::sceneData.player;

    stage.Enter(1);
    // The interface is hidden while the hero stands there without words, and the press brings it
    // back before the slide out has finished.
    EXPECT_FALSE(NodeParser::sceneData.visualUI->activeSelf());
    EXPECT_NEAR(X(player), cameraX + 1.37f + slideDistance, 1e-4);
    stage.RunSeconds(settled);
    EXPECT_NEAR(X(player), cameraX + 1.37f, 1e-4);

    stage.Press("exit");
    EXPECT_TRUE(NodeParser::sceneData.visualUI->activeSelf());
    // The slide out takes 0.175 s, so the move to node 2 has to fall between the checks at 0.1 s
    // and 0.2 s.
    stage.RunSeconds(0.1);
    EXPECT_EQ(stage.StoredNode(), 1) << "it waits for the slide before moving on";
    stage.RunSeconds(0.1);
    EXPECT_EQ(stage.StoredNode(), 2);
    EXPECT_NEAR(X(player), cameraX + 1.37f + slideDistance, 1e-4);
}

// No characters are loaded, so both 3 and -1 are out of range. The story must go on regardless:
// the line, the anchor and the altName still show, the character object stays hidden, and the bad
// id 3 is logged once.
TEST(SpeechNodesTest, AnNpcIdOutsideTheListShowsTheLineWithoutACharacter) {
    test::SpeechStage stage;
    stage.SetTyping(false);
    stage.Load(GraphBuilder("Amber Gate0Rus0")
                   .Step("H_HEmptyNode", 0, 1)
                   .Step("A_BNpcDialogNode", 1, 2, {{"npcId", 3}, {"dialogLine", "Кто здесь?"}, {"altName", "Голос"}})
                   .Step("A_FCharacterNoWordsNode", 2, 3, {{"npcId", -1}})
                   .Node("I_DEndSubChapterNode", 3));
    stage.Enter(1);
    EXPECT_FALSE(NodeParser::sceneData.npc->gameObject().activeSelf());
    EXPECT_TRUE(NodeParser::sceneData.npcPoint->activeSelf());
    EXPECT_EQ(stage.Line().text(), "Кто здесь?");
    EXPECT_EQ(NodeParser::sceneData.nameText->text(), "Голос");
    EXPECT_EQ(stage.harness.CountLines("no character 3"), 1);

    stage.Press("exit");
    stage.RunSeconds(settled);
    EXPECT_EQ(stage.StoredNode(), 2);
    EXPECT_FALSE(NodeParser::sceneData.npc->gameObject().activeSelf());
    stage.Press("exit");
    stage.RunSeconds(settled);
    EXPECT_EQ(stage.StoredNode(), 2) << "the end node records nothing";
    EXPECT_EQ(NodeParser::InputClicked.HandlerCount(), 0);
}

// A line of the main character shown at once, with the reader's chosen name; returns the name label.
engine::Text& ShowMainCharacterLine(test::SpeechStage& stage, const std::string& chosenName) {
    // The settings and the name are stored before the node is entered, since entering it fills the
    // label. The returned reference is good for as long as the stage lives.
    stage.SetTyping(false);
    stage.SetPlayerName(chosenName);
    stage.Load(GraphBuilder("Amber Gate0Rus0")
                   .Step("H_HEmptyNode", 0, 1)
                   .Step("A_AMcDialogNode", 1, 2, {{"dialogLine", "Привет"}})
                   .Node("I_DEndSubChapterNode", 2));
    stage.Enter(1);
    return *NodeParser::sceneData.nameText;
}

TEST(SpeechNodesTest, TheChosenNameShowsAsTypedOnTheNameLabel) {
    test::SpeechStage stage;
    engine::Text& name = ShowMainCharacterLine(stage, "<b>Ева");
    // Three characters of tag and three of name make 6. Had the tag been applied as markup, 3
    // would be counted.
    EXPECT_EQ(name.text(), engine::RichTextParser::Escape("<b>Ева"));
    EXPECT_EQ(name.CharacterCount(), 6) << "the tag is shown, not applied";
}

// However long the chosen name, with spaces or without, it is drawn inside its plate, and the plate inside
// the screen.
TEST(SpeechNodesTest, ALongNameShrinksAndWrapsWithinThePlate) {
    for (const char* chosen : {"Александра-Виктория Константиновна Воронцова-Дашкова",
                               "Ааааааааааааааааааааааааааааааааааааааааааааааааааааааааа"}) {
        SCOPED_TRACE(chosen);
        // A new stage for each name, so the second starts from a freshly booted game and not from
        // the label the first one shrank.
        test::SpeechStage stage;
        engine::Text& name = ShowMainCharacterLine(stage, chosen);
        const engine::Rect drawn = test::DrawnBounds(name);
        const engine::Rect plate = engine::RectTransform::Of(*name.gameObject().Parent()).CanvasBounds();
        // An empty rectangle could pass the bounds checks below without a single letter drawn.
        ASSERT_GT(drawn.width, 0.0f);
        // Half a canvas unit of tolerance on the four sides of the text; the plate itself gets
        // none against the screen.
        EXPECT_GE(drawn.x, plate.x - 0.5f);
        EXPECT_LE(drawn.XMax(), plate.XMax() + 0.5f);
        EXPECT_GE(drawn.y, plate.y - 0.5f);
        EXPECT_LE(drawn.YMax(), plate.YMax() + 0.5f);
        const engine::Rect screen = engine::RectTransform::Of(*stage.canvas).CanvasBounds();
        EXPECT_GE(plate.x, screen.x);
        EXPECT_LE(plate.XMax(), screen.XMax());
    }
}

// The header's colour comes from a tag inside the text, and the label's own colour is reset to
// white so that it does not tint the tag. The first tip sets no colour and gets the default one.
TEST(SpeechNodesTest, ATipColoursItsHeaderAndLeavesTheNameLabelWhite) {
    test::SpeechStage stage;
    stage.SetTyping(false);
    stage.Load(GraphBuilder("Amber Gate0Rus0")
                   .Step("H_HEmptyNode", 0, 1)
                   .Step("H_ETipsNode", 1, 2, {{"dialogLine", "Нажми на экран"}, {"headerText", "Совет"}})
                   .Step("H_ETipsNode", 2, 3,
                         {{"dialogLine", "Смотри"}, {"headerText", "Совет"}, {"color", {0.0, 0.5, 1.0, 0.0}}})
                   .Node("I_DEndSubChapterNode", 3));
    engine::Text& name = *NodeParser::sceneData.nameText;
    // A tint that no tip sets, so the white seen later must come from the nodes.
    name.SetColor({0.5f, 0.5f, 0.5f, 0.5f});

    stage.Enter(1);
    EXPECT_EQ(name.text(), "<color=#D84646FF>Совет</color>");
    EXPECT_TRUE(NodeParser::sceneData.storytellerPoint->activeSelf());
    stage.Press("exit");
    EXPECT_EQ(name.color(), engine::Color::White());
    stage.RunSeconds(settled);
    // The colour is red, green, blue, alpha from 0 to 1, written as hex pairs: 0.0 gives 00, 0.5
    // gives 80, 1.0 gives FF, and the zero alpha is kept as 00.
    EXPECT_EQ(name.text(), "<color=#0080FF00>Совет</color>") << "a transparent tip still shows";
}

// A missing dialogLine counts as empty, as the last case shows. A colour is reported for its zero
// alpha whatever its other channels are, while a tip with no colour field is fine.
TEST(SpeechNodesTest, TipValidationNamesAnEmptyLineAndATransparentColour) {
    struct Case {
        json fields;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {{{"dialogLine", "Совет"}}, {}},
        {{{"dialogLine", ""}}, {"Empty tips"}},
        {{{"dialogLine", "Совет"}, {"color", {1.0, 1.0, 1.0, 0.0}}}, {"Empty color"}},
        {{{"color", {1.0, 0.0, 0.0, 0.0}}}, {"Empty tips", "Empty color"}},
    };
    for (const Case& test : cases) {
        ChapterGraph graph(DialogGraphLoader::Load(GraphBuilder("Amber Gate0Rus0")
                                                       .Step("H_HEmptyNode", 0, 1)
                                                       .Step("H_ETipsNode", 1, 2, test.fields)
                                                       .Node("I_DEndSubChapterNode", 2)
                                                       .Json(),
                                                   "Amber Gate0Rus0"));
        ValidationReport report;
        graph.FindByIndex(1)->Validate(report);
        // An assertion and not an expectation, because the loop below indexes the messages by the
        // number of expected problems. Their order counts too: the line's problem comes before the
        // colour's.
        ASSERT_EQ(report.Messages().size(), test.problems.size()) << test.fields.dump();
        for (std::size_t i = 0; i < test.problems.size(); ++i) {
            EXPECT_NE(report.Messages()[i].find(test.problems[i]), std::string::npos) << report.Messages()[i];
        }
    }
}

} // namespace
} // namespace varmo
