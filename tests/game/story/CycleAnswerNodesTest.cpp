/*
 * Plays questions that the story comes back to, and teleports into them, on small chapter graphs
 * made in memory. LoopGraph and TeleportGraph write a graph as JSON, the stage loads and enters
 * it, Shown reads the buttons on screen, and Take taps one and lets the story run on. The tests
 * compare the answers offered on each pass, the stored bought-answer list, the crystals and the
 * node the story has stored. Stored entries and the graph come first, then Enter, then Shown
 * before Take, because Take already brings up the next pass.
 */
#include "game/story/nodes/CycleAnswerNodes.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/model/ContentFormatError.h"
#include "game/story/AnswerStage.h"
#include "game/story/ChapterGraph.h"
#include "game/story/NodeParser.h"
#include "game/story/answers/Choice.h"
#include "game/story/nodes/ValidationReport.h"
#include "game/support/GraphBuilder.h"
#include "platform/database/FaultInjectingDatabase.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;
using test::Answer;
using test::GraphBuilder;

constexpr int QuestionIndex = 5;
// Answer i leads to the safe node SafeBase + i, which leads back to the question, or to the end for an exit.
constexpr int SafeBase = 10;
// Answer 10 would get safe node SafeBase + 10 = 20 as well, so a question built by LoopGraph can
// have at most ten answers before the indexes collide.
constexpr int DefaultExitIndex = 20;
constexpr int EndIndex = 99;

json FreeAnswers(std::size_t count) {
    json answers = json::array();
    for (std::size_t answer = 0; answer < count; ++answer) {
        answers.push_back(Answer("Free", 0, 0, "Ответ " + std::to_string(answer)));
    }
    return answers;
}

// A start, the question 5 of that type and its answers' safe nodes; answers in `exits` end the sub-chapter,
// the others come back to the question. A read-all question's "defaultExit" leads to safe node 20.
json LoopGraph(const std::string& type, json fields, const std::set<int>& exits) {
    const std::size_t count = fields["Answers"].size();
    fields["dialogLine"] = "Что ответить?";
    // A caller may pass its own id, such as -1 for a question that stores nothing. Without one the
    // question uses element 0 of the bought-answer list, which the tests read back.
    if (!fields.contains("answerId")) {
        fields["answerId"] = 0;
    }
    GraphBuilder graph("Amber Gate0Rus0");
    graph.Step("I_AStartNode", 0, QuestionIndex);
    GraphBuilder::Ports ports;
    for (std::size_t answer = 0; answer < count; ++answer) {
        ports[AnswerNode::AnswerPort(answer)] = {SafeBase + static_cast<int>(answer)};
    }
    if (type == "C_DAllReadAnswerNode") {
        ports["defaultExit"] = {DefaultExitIndex};
    }
    graph.Node(type, QuestionIndex, ports, fields);
    for (std::size_t answer = 0; answer < count; ++answer) {
        const int index = static_cast<int>(answer);
        // With exits {2}, answers 0 and 1 get safe nodes 10 and 11 leading to 5, and answer 2 gets
        // safe node 12 leading to 99.
        graph.Step("H_ASafeNode", SafeBase + index, exits.contains(index) ? EndIndex : QuestionIndex);
    }
    graph.Step("H_ASafeNode", DefaultExitIndex, EndIndex);
    graph.Node("I_DEndSubChapterNode", EndIndex);
    return json::parse(graph.Json());
}

// The answers shown, each as its index, with ":" and the crystal price when it shows a crystal badge.
std::vector<std::string> Shown(const test::AnswerStage& stage) {
    std::vector<std::string> shown;
    for (Choice* button : stage.Buttons()) {
        // The index comes from the port name and not from the button's place in the list, since
        // taken answers leave gaps. A port that is no answer port gives -1, which matches no
        // expectation.
        std::string answer = std::to_string(AnswerNode::AnswerIndex(button->PortName()).value_or(-1));
        engine::GameObject* badge = button->gameObject().Find("DiamondPrice");
        if (badge && badge->activeSelf()) {
            answer += ":" + badge->Find("Value")->GetComponent<engine::Text>()->text();
        }
        shown.push_back(answer);
    }
    return shown;
}

// Taps the button of that answer and lets the story move on.
void Take(test::AnswerStage& stage, int answer) {
    // Tap wants a position among the buttons shown, while the caller names the answer. Once answer
    // 0 is gone, answer 1 sits at position 0.
    const std::vector<Choice*> buttons = stage.Buttons();
    for (std::size_t position = 0; position < buttons.size(); ++position) {
        if (buttons[position]->PortName() == AnswerNode::AnswerPort(static_cast<std::size_t>(answer))) {
            ASSERT_TRUE(stage.Tap(static_cast<int>(position)));
            stage.RunSeconds(1.0);
            return;
        }
    }
    ADD_FAILURE() << "answer " << answer << " is not shown";
}

struct Pass {
    std::vector<std::string> shown;
    int take;
};

struct SequenceCase {
    const char* what;
    std::string type;
    int answers;
    std::set<int> exits;
    std::vector<Pass> passes;
    int leftBy;             // the safe node the story reaches after the last pass
    std::string flagsAfter; // element 0 of the bought-answer list
};

TEST(CycleAnswerNodesTest, APassHidesTakenAnswersUntilItsExit) {
    // The flags follow how many answers were taken and not which ones: three taken give 7 (binary
    // 111), two give 3, and answer 2 alone gives 1 and not 4.
    const std::vector<SequenceCase> cases{
        {"cycle: each answer hidden once taken, the exit never",
         "C_CCycleAnswerNode",
         3,
         {2},
         {{{"0", "1", "2"}, 0}, {{"1", "2"}, 1}, {{"2"}, 2}},
         SafeBase + 2,
         "7"},
        {"cycle: the exit taken first",
         "C_CCycleAnswerNode",
         3,
         {2},
         {{{"0", "1", "2"}, 2}},
         SafeBase + 2,
         "1"},
        {"read-all: every answer taken leaves by defaultExit",
         "C_DAllReadAnswerNode",
         2,
         {},
         {{{"0", "1"}, 1}, {{"0"}, 0}},
         DefaultExitIndex,
         "3"},
    };
    for (const SequenceCase& sequence : cases) {
        SCOPED_TRACE(sequence.what);
        test::AnswerStage stage;
        json fields = {{"Answers", FreeAnswers(static_cast<std::size_t>(sequence.answers))}};
        if (sequence.type == "C_CCycleAnswerNode") {
            // A cycle case must list at least one exit, as begin() of an empty set must not be
            // dereferenced.
            fields["pickedAnswer"] = *sequence.exits.begin();
        }
        stage.LoadGraph(LoopGraph(sequence.type, fields, sequence.exits));
        stage.Enter(QuestionIndex);
        for (const Pass& pass : sequence.passes) {
            EXPECT_EQ(Shown(stage), pass.shown);
            Take(stage, pass.take);
        }
        // In the read-all case the last answer still leads through safe node 10 back to the
        // question, which has nothing left to offer and goes on to 20. A cycle is left by its exit
        // answer's own safe node, 12.
        EXPECT_TRUE(stage.Buttons().empty());
        EXPECT_EQ(stage.StoredNode(), sequence.leftBy);
        EXPECT_EQ(stage.Entry("Amber Gateanswers0"), sequence.flagsAfter + "|0|0|0|0|0|0|0|0|0");
        // The next visit starts a new pass.
        stage.Enter(QuestionIndex);
        EXPECT_EQ(Shown(stage), sequence.passes.front().shown);
    }
}

TEST(CycleAnswerNodesTest, APassIsStartedOverWhenTheAnswersChange) {
    for (const std::size_t grownTo : {3u, 1u}) {
        SCOPED_TRACE(grownTo);
        test::AnswerStage stage;
        ChapterGraph& graph =
            stage.LoadGraph(LoopGraph("C_DAllReadAnswerNode", {{"Answers", FreeAnswers(2)}}, {}));
        stage.Enter(QuestionIndex);
        Take(stage, 0);
        EXPECT_EQ(Shown(stage), std::vector<std::string>{"1"});
        // The cast is unchecked and holds because LoopGraph put a node of this type at
        // QuestionIndex.
        auto& node = static_cast<C_DAllReadAnswerNode&>(*graph.FindByIndex(QuestionIndex));
        node.DisableActions();
        for (Choice* button : stage.Buttons()) {
            engine::GameObject::Destroy(button->gameObject());
        }
        node.Answers.assign(grownTo, AnswerOption{AnswerOptionType::Free, 0, 0, "Ответ"});
        stage.Enter(QuestionIndex);
        // Answer 0 was taken before the change, yet its entry is 1 again: the old marks are
        // dropped as a whole, not stretched or trimmed to the new length.
        EXPECT_EQ(node.variants, std::vector<int>(grownTo, 1));
        EXPECT_EQ(stage.Buttons().size(), grownTo);
    }
}

struct RisingPass {
    std::vector<std::string> shown;
    int take;
    std::string storedAfter; // element 0 of the bought-answer list
    std::string crystalsAfter;
};

struct RisingCase {
    const char* what;
    int answerId;
    std::string stored;
    int startStep;
    std::vector<RisingPass> passes;
};

TEST(CycleAnswerNodesTest, ARisingQuestionPricesEachStepAndStoresTheStepTaken) {
    // Price step 10, answers 0 and 1 come back to the question, answer 2 is the exit.
    const std::vector<RisingCase> cases{
        {"a fresh graph, steps 0 to 2, then over again",
         0,
         "0",
         0,
         {{{"0", "1", "2"}, 0, "0", "100"},
          {{"1:10", "2"}, 1, "1", "90"},
          {{"2"}, 2, "2", "90"},
          {{"0", "1", "2"}, 1, "0", "90"}}},
        {"a stored step at least the current one is free and keeps the crystal badge",
         0,
         "3",
         2,
         {{{"0:0", "1:0", "2"}, 1, "2", "100"}, {{"0:30", "2"}, 2, "3", "100"}}},
        {"no answer id: nothing stored, every step priced",
         -1,
         "7",
         1,
         {{{"0:10", "1:10", "2"}, 0, "7", "90"}, {{"1:20", "2"}, 1, "7", "70"}}},
    };
    for (const RisingCase& rising : cases) {
        SCOPED_TRACE(rising.what);
        test::AnswerStage stage;
        stage.SetEntry("crystal", "100");
        stage.SetEntry("Amber Gateanswers0", rising.stored + "|0|0|0|0|0|0|0|0|0");
        ChapterGraph& graph = stage.LoadGraph(LoopGraph("C_ERisingCycleAnswerNode",
                                                        {{"Answers", FreeAnswers(3)},
                                                         {"answerId", rising.answerId},
                                                         {"priceStep", 10},
                                                         {"pickedAnswer", 2}},
                                                        {2}));
        // The starting step goes into the loaded node before Enter, since the first buttons
        // already show prices for it: step 1 gives 10.
        static_cast<C_ERisingCycleAnswerNode&>(*graph.FindByIndex(QuestionIndex)).currentStep =
            rising.startStep;
        stage.Enter(QuestionIndex);
        for (const RisingPass& pass : rising.passes) {
            // Taking the exit leaves the question without buttons, so the next pass has to enter
            // it again. After the other answers the graph itself leads back.
            if (stage.Buttons().empty()) {
                stage.Enter(QuestionIndex);
            }
            EXPECT_EQ(Shown(stage), pass.shown);
            Take(stage, pass.take);
            EXPECT_EQ(stage.Entry("Amber Gateanswers0"), pass.storedAfter + "|0|0|0|0|0|0|0|0|0");
            EXPECT_EQ(stage.Entry("crystal"), pass.crystalsAfter);
        }
    }
}

TEST(CycleAnswerNodesTest, ARisingStepThatCannotBeStoredIsReportedAndTheStoryGoesOn) {
    test::AnswerStage stage;
    stage.LoadGraph(LoopGraph("C_ERisingCycleAnswerNode",
                              {{"Answers", FreeAnswers(3)}, {"priceStep", 10}, {"pickedAnswer", 2}}, {2}));
    stage.Enter(QuestionIndex);
    // The failure is switched on once the question is on screen, so it hits the writes made by
    // taking the answer.
    stage.harness.faults->Fail({});
    Take(stage, 0);
    EXPECT_EQ(stage.harness.CountLines("ERROR DataSetError"), 1);
    // The step moves on in memory although it was not stored: answer 1 now costs 1 * 10.
    EXPECT_EQ(Shown(stage), (std::vector<std::string>{"1:10", "2"}));
    EXPECT_EQ(stage.Sent("node_path"), (std::vector<std::vector<std::string>>{{"0", "Answers 0"}}));
}

// A start leading to teleport 30; questions 5 (cycle) and 6 (rising price), each answer ending the
// sub-chapter.
json TeleportGraph(const json& teleportFields, bool renamed = true) {
    GraphBuilder graph("Amber Gate0Rus0");
    graph.Step("I_AStartNode", 0, 30);
    graph.Node("C_HTeleportToAnswerNode", 30, {}, teleportFields);
    graph.Node(
        "C_CCycleAnswerNode", 5, {{"Answers 0", {EndIndex}}, {"Answers 1", {EndIndex}}},
        {{"dialogLine", "Загадка"}, {"answerId", 0}, {"Answers", FreeAnswers(2)}, {"pickedAnswer", 1}});
    graph.Node("C_ERisingCycleAnswerNode", 6, {{"Answers 0", {EndIndex}}},
               {{"dialogLine", "Торг"}, {"answerId", 1}, {"Answers", FreeAnswers(1)}});
    graph.Node("I_DEndSubChapterNode", EndIndex);
    json file = json::parse(graph.Json());
    if (renamed) {
        // Nodes are patched by their place in the array, which is the order of the calls above: 0
        // start, 1 teleport, 2 cycle, 3 rising. A node added before them shifts these numbers.
        file["nodes"][2]["name"] = "C_GateRiddle";
        file["nodes"][3]["name"] = "C_Bargain";
    }
    return file;
}

TEST(CycleAnswerNodesTest, ATeleportEntersOneQuestionWhichBecomesTheResumePoint) {
    test::AnswerStage stage;
    ChapterGraph& graph = stage.LoadGraph(TeleportGraph({{"cycleDialog", 5}, {"risingDialog", 6}}));
    stage.Enter(30);
    EXPECT_EQ(stage.StoredNode(), 5);
    EXPECT_EQ(Shown(stage), (std::vector<std::string>{"0", "1"})) << "the rising question was entered too";
    EXPECT_FALSE(graph.FindByIndex(6)->IsWaiting());

    ValidationReport report;
    graph.FindByIndex(30)->Validate(report);
    // Two targets still load, and the cycle one wins; Validate is what reports the target left
    // out.
    ASSERT_EQ(report.Messages().size(), 1u);
    EXPECT_NE(report.Messages()[0].find("risingDialog is never entered"), std::string::npos);

    Take(stage, 0);
    EXPECT_TRUE(stage.Buttons().empty());
}

struct TeleportCheck {
    const char* what;
    json fields;
    bool renamed;
    std::vector<std::string> messages; // the end of each message
};

TEST(CycleAnswerNodesTest, TheEditorChecksATeleportsTargets) {
    // A null target counts as none. The texts are matched as endings, so the start of a message is
    // not checked.
    const std::vector<TeleportCheck> cases{
        {"no target", {{"cycleDialog", nullptr}}, true, {"No dialog Node selected"}},
        {"a target keeping its default name",
         {{"risingDialog", 6}},
         false,
         {"Not renamed Node in C_DTeleportCycleAnswerNode"}},
        {"one renamed target", {{"risingDialog", 6}}, true, {}},
    };
    for (const TeleportCheck& check : cases) {
        SCOPED_TRACE(check.what);
        test::AnswerStage stage;
        ChapterGraph& graph = stage.LoadGraph(TeleportGraph(check.fields, check.renamed));
        ValidationReport report;
        graph.FindByIndex(30)->Validate(report);
        ASSERT_EQ(report.Messages().size(), check.messages.size());
        for (std::size_t message = 0; message < check.messages.size(); ++message) {
            EXPECT_TRUE(report.Messages()[message].ends_with(check.messages[message]))
                << report.Messages()[message];
        }
    }
    test::AnswerStage stage;
    // Question 5 is a cycle node, so readAllDialog may not point at it, and no node has index 7.
    // Both are refused while loading, not left to Validate.
    EXPECT_THROW(stage.LoadGraph(TeleportGraph({{"readAllDialog", 5}})), ContentFormatError);
    EXPECT_THROW(stage.LoadGraph(TeleportGraph({{"cycleDialog", 7}})), ContentFormatError);
}

} // namespace
} // namespace varmo
