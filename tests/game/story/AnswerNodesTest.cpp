/*
 * Builds small chapter graphs as JSON, enters their question nodes and answers them through the
 * real buttons. QuestionGraph links answer i to safe node 10 + i, which records itself when
 * entered, so the stored node tells which answer was followed. A visit shows the buttons, takes
 * one answer, plays an outro and then enters the next node, while the taken answer is written as a
 * bit flag to the chapter's list in the database. Both need time: run some seconds after a tap
 * before reading the stored node or the entry.
 */
#include "game/story/nodes/AnswerNodes.h"

#include "engine/core/GameObject.h"
#include "engine/text/RichTextParser.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/extensions/SpawnPrefabExtensions.h"
#include "game/story/AnswerStage.h"
#include "game/story/ChapterGraph.h"
#include "game/story/NodeParser.h"
#include "game/story/answers/Choice.h"
#include "game/story/nodes/ValidationReport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;
using test::Answer;

constexpr int QuestionIndex = 5;
// Well above SafeBase + i, so the numbers do not meet for fewer than 89 answers.
constexpr int EndIndex = 99;
// Answer i leads to the safe node numbered SafeBase + i, which records itself as the resume point.
constexpr int SafeBase = 10;

// A start, one question (index 5) whose answer i leads to safe node 10 + i, and the sub-chapter end.
json QuestionGraph(const std::string& type, const json& fields, std::size_t answers) {
    json nodes = json::array();
    nodes.push_back({{"type", "I_AStartNode"},
                     {"index", 0},
                     {"fields", json::object()},
                     {"ports", {{"exit", {{{"node", QuestionIndex}, {"port", "entry"}}}}}}});
    json ports = json::object();
    for (std::size_t answer = 0; answer < answers; ++answer) {
        // The extra pair of braces makes a list holding one target; without it the value would be
        // a single object with the keys "node" and "port".
        ports[AnswerNode::AnswerPort(answer)] = {
            {{"node", SafeBase + static_cast<int>(answer)}, {"port", "entry"}}};
    }
    // Second in the list, after the start: tests that rewire the question reach it as nodes[1].
    nodes.push_back({{"type", type}, {"index", QuestionIndex}, {"fields", fields}, {"ports", ports}});
    for (std::size_t answer = 0; answer < answers; ++answer) {
        nodes.push_back({{"type", "H_ASafeNode"},
                         {"index", SafeBase + static_cast<int>(answer)},
                         {"fields", json::object()},
                         {"ports", {{"exit", {{{"node", EndIndex}, {"port", "entry"}}}}}}});
    }
    nodes.push_back({{"type", "I_DEndSubChapterNode"},
                     {"index", EndIndex},
                     {"fields", json::object()},
                     {"ports", json::object()}});
    return {{"formatVersion", 1}, {"nodes", nodes}};
}

json McQuestion(const json& answers, int answerId = 0) {
    return QuestionGraph(
        "C_AMcAnswerNode",
        {{"dialogLine", "Что делать с ключом?"}, {"answerId", answerId}, {"Answers", answers}},
        answers.size());
}

// Reads what the player sees: a missing or hidden badge gives "-", while a badge showing "0" stays
// "0". That tells an answer without a price from a bought one that is now free.
std::vector<std::string> ShownPrices(const test::AnswerStage& stage) {
    std::vector<std::string> prices;
    for (Choice* button : stage.Buttons()) {
        engine::GameObject* badge = button->gameObject().Find("DiamondPrice");
        engine::Text* price = badge ? badge->Find("Value")->GetComponent<engine::Text>() : nullptr;
        prices.push_back(badge && badge->activeSelf() && price ? price->text() : "-");
    }
    return prices;
}

// While the question is open, the input zone takes no taps, the balance is shown and the question
// is the resume point. The tap undoes the first two and reports the path at once, but the next
// node is entered after the outro, so a story stopped in between resumes at the question.
TEST(AnswerNodesTest, AVisitShowsTheButtonsTakesOneAnswerAndLeavesByItsPort) {
    test::AnswerStage stage;
    stage.LoadGraph(McQuestion({Answer("Free", 0, 0, "Спрятать"), Answer("Crystal", 0, 10, "Открыть"),
                                Answer("McStatCheck", 0, 1, "Смело войти")}));
    stage.Enter(QuestionIndex);

    ASSERT_EQ(stage.Buttons().size(), 3u);
    EXPECT_EQ(stage.Buttons()[1]->PortName(), "Answers 1");
    EXPECT_FALSE(stage.inputZone->raycastTarget());
    EXPECT_TRUE(NodeParser::sceneData.balance->activeSelf());
    EXPECT_EQ(stage.StoredNode(), QuestionIndex);

    ASSERT_TRUE(stage.Tap(0));
    EXPECT_TRUE(stage.Buttons().empty());
    EXPECT_TRUE(stage.inputZone->raycastTarget());
    EXPECT_FALSE(NodeParser::sceneData.balance->activeSelf());
    EXPECT_EQ(stage.Sent("node_path"), (std::vector<std::vector<std::string>>{{"0", "Answers 0"}}));
    // The outro still plays: the next node has not been entered yet.
    EXPECT_EQ(stage.StoredNode(), QuestionIndex);

    stage.RunSeconds(0.5);
    EXPECT_EQ(stage.StoredNode(), SafeBase + 0);
    // The first answer has the highest bit. Of three answers, answer 0 sets binary 100, which is
    // 4; answer 2 would set 1.
    EXPECT_EQ(stage.Entry("Amber Gateanswers0"), "4|0|0|0|0|0|0|0|0|0");
}

// The reader's own name on the question's plate shows as typed, never as markup.
TEST(AnswerNodesTest, TheChosenNameShowsAsTypedOnTheQuestionsNamePlate) {
    test::AnswerStage stage;
    stage.SetEntry("Amber GateplayerName", "<b>Ева");
    stage.LoadGraph(McQuestion({Answer("Free", 0, 0, "Да"), Answer("Free", 0, 0, "Нет")}));
    stage.Enter(QuestionIndex);
    engine::Text& name = *NodeParser::sceneData.nameText;
    EXPECT_EQ(name.text(), engine::RichTextParser::Escape("<b>Ева"));
    // Three characters of "<b>" plus three letters make 6. Had the tag been applied, 3 would be
    // left.
    EXPECT_EQ(name.CharacterCount(), 6) << "the tag is shown, not applied";
}


// The question must check who raised OnAnswered, not just the port name: the event is shared by
// all choices, and both strangers below offer "Answers 1", a port this question has too.
TEST(AnswerNodesTest, OnlyTheFirstAnswerOfItsOwnButtonsIsTaken) {
    test::AnswerStage stage;
    stage.LoadGraph(McQuestion({Answer("Free", 0, 0, "Спрятать"), Answer("Free", 0, 0, "Открыть")}));
    stage.Enter(QuestionIndex);

    // A raise by no button, and a button of another question offering the same port name.
    Choice::OnAnswered.Raise("Answers 1");
    engine::GameObject& elsewhere =
        engine::RectTransform::Create("OtherQuestion", *stage.canvas).gameObject();
    Choice& stranger = SpawnPrefabExtensions::SpawnUIPrefab<Choice>("Choice", elsewhere);
    stranger.SetData(AnswerOption{AnswerOptionType::Free, 0, 0, "x"}, "Answers 1", 0);
    stranger.OnClick();
    stage.harness.app.RunFrames(1);
    EXPECT_EQ(stage.Buttons().size(), 2u);
    EXPECT_TRUE(stage.Sent("node_path").empty());
    EXPECT_EQ(stage.harness.CountLines("which no button of this question offered"), 2);

    // Two taps in one frame: the first is taken, the second finds nobody listening.
    const std::vector<Choice*> buttons = stage.Buttons();
    // The button list was copied beforehand because the first click empties stage.Buttons(). The
    // second click still reaches an existing button, as both happen before a frame runs.
    buttons[1]->OnClick();
    buttons[0]->OnClick();
    stage.RunSeconds(0.5);
    EXPECT_EQ(stage.Sent("node_path"), (std::vector<std::vector<std::string>>{{"1", "Answers 1"}}));
    EXPECT_EQ(stage.StoredNode(), SafeBase + 1);
    EXPECT_EQ(stage.Entry("Amber Gateanswers0"), "1|0|0|0|0|0|0|0|0|0");
}

// One visit to a question: element 0 of the stored list before it, the prices it must show, the
// answer taken and the element after it.
struct FlagsCase {
    const char* what;
    int answerId;
    std::string stored; // element 0 of the chapter's list before the visit
    std::vector<const char*> kinds;
    std::vector<std::string> shownPrices; // "-" for a button without a crystal badge
    int take;
    std::string storedAfter;
};

// Bits are read from the highest for answer 0. Stored 5 with four answers is 0101, so answers 1
// and 3 are bought and shown at 0; taking answer 0 adds 8 and gives 13. With two answers just the
// low bits 01 count, and taking answer 0 gives 01 + 10 = 3, so the higher bit is not written back.
TEST(AnswerNodesTest, TakenAnswersAreFlaggedAndOfferedFreeOnTheNextVisit) {
    const std::vector<FlagsCase> cases{
        {"flags 0101", 0, "5", {"Crystal", "Crystal", "Crystal", "Crystal"}, {"10", "0", "10", "0"}, 0, "13"},
        {"a free answer is flagged too", 0, "0", {"Free", "Free", "Free"}, {"-", "-", "-"}, 2, "1"},
        // 5 is 101: the node's two answers read the low bits 01, so answer 1 stays bought and 0 is offered.
        {"a wider stored element keeps only the node's low bits",
         0,
         "5",
         {"Crystal", "Crystal"},
         {"10", "0"},
         0,
         "3"},
        {"no answer id records nothing", -1, "5", {"Crystal", "Crystal"}, {"10", "10"}, 0, "5"},
        {"a check answer taken before is open at 0", 0, "2", {"McStatCheck", "Free"}, {"-", "-"}, 0, "2"},
    };
    for (const FlagsCase& flags : cases) {
        SCOPED_TRACE(flags.what);
        test::AnswerStage stage;
        // Enough crystals to pay for an answer at 10, so a refused purchase cannot decide the
        // result.
        stage.SetEntry("crystal", "100");
        stage.SetEntry("Amber Gateanswers0", flags.stored + "|0|0|0|0|0|0|0|0|0");
        json answers = json::array();
        for (const char* kind : flags.kinds) {
            // A free answer has to cost 0; validation reports another price.
            answers.push_back(Answer(kind, 0, std::string(kind) == "Free" ? 0 : 10, "Ответ"));
        }
        stage.LoadGraph(McQuestion(answers, flags.answerId));
        // A slow database: the flag write lands well after the story has moved on.
        stage.harness.faults->SetLatency(0.5);
        stage.Enter(QuestionIndex);
        EXPECT_EQ(ShownPrices(stage), flags.shownPrices);

        ASSERT_TRUE(stage.Tap(flags.take));
        stage.RunSeconds(5.0);
        EXPECT_EQ(stage.StoredNode(), SafeBase + flags.take);
        EXPECT_EQ(stage.Entry("Amber Gateanswers0"), flags.storedAfter + "|0|0|0|0|0|0|0|0|0");
    }
}

// With one second of latency, three answers within about 0.6 seconds start their flag writes
// before the first has landed. A write built on the list as it was read at its start would wipe
// out the flags of the others.
TEST(AnswerNodesTest, FlagWritesThatOverlapOnASlowDatabaseBothSurvive) {
    test::AnswerStage stage;
    // Question 5 (answer id 0) leads to question 6 (answer id 1) and back to itself once.
    json graph = McQuestion({Answer("Free", 0, 0, "Раз"), Answer("Free", 0, 0, "Два")});
    // Just answer 0 is rewired; answer 1 still leads to safe node 11 and ends the loop. The copy
    // for question 6 is taken after this change and then gets its own index, answer id and way
    // back.
    graph["nodes"][1]["ports"]["Answers 0"] = {{{"node", 6}, {"port", "entry"}}};
    json second = graph["nodes"][1];
    second["index"] = 6;
    second["fields"]["answerId"] = 1;
    second["ports"]["Answers 0"] = {{{"node", QuestionIndex}, {"port", "entry"}}};
    graph["nodes"].push_back(second);
    stage.LoadGraph(graph);
    stage.harness.faults->SetLatency(1.0);

    stage.Enter(QuestionIndex);
    ASSERT_TRUE(stage.Tap(0));
    stage.RunSeconds(0.3);
    ASSERT_EQ(stage.StoredNode(), 6);
    ASSERT_TRUE(stage.Tap(0));
    stage.RunSeconds(0.3);
    // Back at question 5 while its first flag is still on its way.
    ASSERT_EQ(stage.StoredNode(), QuestionIndex);
    ASSERT_TRUE(stage.Tap(1));
    stage.RunSeconds(4.0);

    EXPECT_EQ(stage.StoredNode(), SafeBase + 1);
    // Question 5 had answer 0 (binary 10) and then answer 1 (01) taken, which makes 3. Question 6
    // had answer 0 taken, which makes 2 in element 1.
    EXPECT_EQ(stage.Entry("Amber Gateanswers0"), "3|2|0|0|0|0|0|0|0|0");
}

// With left and npcMind both set, the question shows at the character's mind point and the other
// three points stay hidden, although an NPC is asking.
TEST(AnswerNodesTest, AnNpcAsksFromItsSideAndTheEmptyAnswerMovesOn) {
    test::AnswerStage stage;
    NpcEntry npc;
    npc.name = "Тим";
    npc.shift = 1.2f;
    NodeParser::content.npcData = {npc};
    json graph = QuestionGraph("C_INpcAnswerNode",
                               {{"dialogLine", "Пойдёшь?"},
                                {"answerId", 0},
                                {"npcId", 0},
                                {"left", true},
                                {"npcMind", true},
                                {"Answers", json::array({Answer("Free", 0, 0, "Да")})}},
                               1);
    graph["nodes"].push_back({{"type", "H_IEmptyAnswerNode"},
                              {"index", 7},
                              {"fields", {{"answerId", 2}}},
                              {"ports", {{"exit", {{{"node", SafeBase}, {"port", "entry"}}}}}}});
    stage.LoadGraph(graph);

    stage.Enter(QuestionIndex);
    ParseEntry& scene = NodeParser::sceneData;
    EXPECT_TRUE(scene.characterMindPoint->activeSelf());
    EXPECT_FALSE(scene.characterSpeakPoint->activeSelf());
    EXPECT_FALSE(scene.npcPoint->activeSelf());
    EXPECT_FALSE(scene.npcMindPoint->activeSelf());
    ASSERT_TRUE(stage.Tap(0));
    stage.RunSeconds(0.5);
    EXPECT_EQ(stage.StoredNode(), SafeBase);

    // The question has already left SafeBase as the stored node. Setting it to 0 makes the next
    // check prove that node 7 itself led there.
    stage.harness.settings.SetInt("nodeAmber Gate", 0);
    stage.Enter(7);
    EXPECT_EQ(stage.StoredNode(), SafeBase);
    // The 1 comes from the NPC question, whose single answer has bit 0. Element 2, the empty
    // answer's id, stays 0: passing through that node records nothing.
    EXPECT_EQ(stage.Entry("Amber Gateanswers0"), "1|0|0|0|0|0|0|0|0|0");
}

// A free answer priced 3 and the answer id -1 are reported, in that order, while an inventory
// check at price 0 passes. The id -1 still plays, as the flags test shows; it just records
// nothing.
TEST(AnswerNodesTest, TheEditorChecksPricesAndTheAnswerId) {
    test::AnswerStage stage;
    ChapterGraph& graph =
        stage.LoadGraph(McQuestion({Answer("Free", 0, 3, "a"), Answer("InventoryCheck", 0, 0, "b")}, -1));
    ValidationReport report;
    graph.FindByIndex(QuestionIndex)->Validate(report);
    ASSERT_EQ(report.Messages().size(), 2u);
    EXPECT_NE(report.Messages()[0].find("wrong answer price in "), std::string::npos);
    EXPECT_NE(report.Messages()[1].find("wrong answer id in "), std::string::npos);

    // The array is spelled out because a brace list with one JSON value can be taken as a copy of
    // that value instead of a list of one.
    ChapterGraph& fine = stage.LoadGraph(McQuestion(json::array({Answer("InventoryCheck", 0, 0, "b")}), 0));
    ValidationReport clean;
    fine.FindByIndex(QuestionIndex)->Validate(clean);
    EXPECT_TRUE(clean.Empty());
}

// Everything after the blank must be digits: "Answers 10" gives 10, not 1, while "1x" is refused
// as a whole instead of being read as 1. A name without a blank has no index.
TEST(AnswerNodesTest, APortIsReadByTheWholeNumberAfterTheFirstBlank) {
    EXPECT_EQ(AnswerNode::AnswerPort(10), "Answers 10");
    EXPECT_EQ(AnswerNode::AnswerIndex("Answers 10"), 10);
    EXPECT_EQ(AnswerNode::AnswerIndex("Answers 1x"), std::nullopt);
    EXPECT_EQ(AnswerNode::AnswerIndex("Answers"), std::nullopt);
}

} // namespace
} // namespace varmo
