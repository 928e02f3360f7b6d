/*
 * Plays timed questions on a simulated stage and checks which answer is taken, when, and how
 * often. A question gets a graph in which each answer leads to its own safe node; tests enter the
 * question, run the time forward and tap or wait. The taken answer is read from the sent
 * "node_path" events and the place in the story from the stored resume point. When the clock
 * reaches zero the default answer is marked, and about half a second later it is taken as if
 * tapped. A reader's tap stops the countdown, even if its payment is still waiting for the
 * database.
 */
#include "game/story/nodes/TimedAnswerNode.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/story/AnswerStage.h"
#include "game/story/NodeParser.h"
#include "game/story/answers/Choice.h"
#include "game/story/answers/ChoicesWithTimer.h"
#include "game/story/nodes/ValidationReport.h"
#include "game/support/GraphBuilder.h"
#include "game/ui/RoundedRect.h"
#include "platform/database/FaultInjectingDatabase.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;
using test::Answer;
using test::GraphBuilder;

constexpr int QuestionIndex = 5;
// Answer i leads to the safe node SafeBase + i, which records itself as the resume point.
constexpr int SafeBase = 10;
// Each answer's safe node leads here, so every path through the graph has an end.
constexpr int EndIndex = 99;

// Builds start node 0, the question, one safe node per answer and the end node. The picked index
// goes in unchecked, so tests can pass a default that names no answer.
json TimedQuestion(const json& answers, int picked) {
    GraphBuilder graph("Amber Gate0Rus0");
    graph.Step("I_AStartNode", 0, QuestionIndex);
    GraphBuilder::Ports ports;
    for (std::size_t answer = 0; answer < answers.size(); ++answer) {
        ports[AnswerNode::AnswerPort(answer)] = {SafeBase + static_cast<int>(answer)};
    }
    graph.Node("C_BMcAnswerTimerNode", QuestionIndex, ports,
               {{"dialogLine", "Решать надо быстро!"},
                {"answerId", 0},
                {"Answers", answers},
                {"pickedAnswerId", picked}});
    for (std::size_t answer = 0; answer < answers.size(); ++answer) {
        graph.Step("H_ASafeNode", SafeBase + static_cast<int>(answer), EndIndex);
    }
    graph.Node("I_DEndSubChapterNode", EndIndex);
    return json::parse(graph.Json());
}

// Free answers need no payment, so a tap on one is settled at once and the timing in a test is
// that of the countdown alone.
json ThreeFreeAnswers() {
    return json{Answer("Free", 0, 0, "Идём вместе"), Answer("Free", 0, 0, "Молча уйти"),
                Answer("Free", 0, 0, "Ждать")};
}

// Reads the label through the static scene references, so a stage must be alive when this is
// called.
std::string Clock() {
    return NodeParser::sceneData.timer->Find("Text")->GetComponent<engine::Text>()->text();
}

// The answer's index is the first value of the event. No event means no answer yet; more than one
// fails the test, which catches an answer taken by both the reader and the countdown.
std::optional<int> TakenAnswer(const test::AnswerStage& stage) {
    const auto sent = stage.Sent("node_path");
    if (sent.empty()) {
        return std::nullopt;
    }
    EXPECT_EQ(sent.size(), 1u) << "more than one answer was taken";
    return std::stoi(sent.front().front());
}

// What the reader sees at a moment of the countdown: the clock, and the answer taken by then, if any.
struct Moment {
    double at; // seconds since the question was entered
    std::string clock;
    std::optional<int> taken;
};

// Moments must be in rising order of time, because the test runs only the difference between one
// and the next. The last moment decides what is checked after the loop.
struct TimerCase {
    const char* what;
    int seconds;
    int picked;
    std::optional<std::pair<double, int>> tap; // when, and which answer, the reader taps
    std::vector<Moment> moments;
};

TEST(TimedAnswerNodeTest, TheCountdownShowsTheTimeAndPicksTheDefaultUnlessTheReaderAnswers) {
    // With 65 s the clock reads 00:00 at 65.0, nothing is taken at 65.45, and the default is taken
    // by 65.6, which brackets the half-second mark. The tap at 10 s of 15 freezes the clock at
    // 00:05, still so at 40 s. Default 3 is one past the last of three answers, so the clock stays
    // empty and no answer is taken.
    const std::vector<TimerCase> cases{
        {"65 s: shown down to 00:00, the default taken half a second later",
         65,
         1,
         std::nullopt,
         {{0.0, "01:05", std::nullopt},
          {1.0, "01:04", std::nullopt},
          {60.0, "00:05", std::nullopt},
          {65.0, "00:00", std::nullopt},
          {65.45, "00:00", std::nullopt},
          {65.6, "00:00", 1}}},
        {"an answer at 10 s stops the countdown and the watch",
         15,
         1,
         std::pair{10.0, 0},
         {{10.0, "00:05", 0}, {40.0, "00:05", 0}}},
        {"a default that is not an answer starts no countdown",
         15,
         3,
         std::nullopt,
         {{30.0, "", std::nullopt}}},
        {"3 s, inside the last seconds from the start, still picks",
         3,
         0,
         std::nullopt,
         {{0.0, "00:03", std::nullopt}, {3.0, "00:00", std::nullopt}, {3.6, "00:00", 0}}},
        {"0 s picks at once after the mark",
         0,
         2,
         std::nullopt,
         {{0.0, "00:00", std::nullopt}, {0.6, "00:00", 2}}},
    };
    for (const TimerCase& timer : cases) {
        SCOPED_TRACE(timer.what);
        test::AnswerStage stage;
        stage.LoadGraph(TimedQuestion(ThreeFreeAnswers(), timer.picked));
        auto& node = static_cast<C_BMcAnswerTimerNode&>(
            *NodeParser::content.subChapters[0]->FindByIndex(QuestionIndex));
        // Set before Enter, which starts the countdown: the clock must already show this time at
        // moment 0.0.
        node.seconds = timer.seconds;
        stage.Enter(QuestionIndex);
        EXPECT_TRUE(NodeParser::sceneData.timer->activeSelf());
        double now = 0.0;
        for (const Moment& moment : timer.moments) {
            // A tap between two moments splits the step: run up to it, tap, then run the rest. As
            // now moves to the tap's time, the strict comparison keeps it from firing twice. A tap
            // at 10.0 with a moment at 10.0 comes first, and the moment then sees its result.
            if (timer.tap && timer.tap->first > now && timer.tap->first <= moment.at) {
                stage.RunSeconds(timer.tap->first - now);
                now = timer.tap->first;
                ASSERT_TRUE(stage.Tap(timer.tap->second));
            }
            stage.RunSeconds(moment.at - now);
            now = moment.at;
            SCOPED_TRACE("at " + std::to_string(moment.at) + " s");
            EXPECT_EQ(Clock(), moment.clock);
            EXPECT_EQ(TakenAnswer(stage), moment.taken);
        }
        const std::optional<int> taken = timer.moments.back().taken;
        if (taken) {
            // Leaving the question takes a little longer than taking the answer, so the hidden
            // timer and the new resume point are read half a second later.
            stage.RunSeconds(0.5);
            EXPECT_FALSE(NodeParser::sceneData.timer->activeSelf());
            EXPECT_EQ(stage.StoredNode(), SafeBase + *taken);
            // Taken by the countdown or by a tap, the answer is flagged alike.
            EXPECT_EQ(stage.Entry("Amber Gateanswers0"),
                      std::to_string(1 << (2 - *taken)) + "|0|0|0|0|0|0|0|0|0");
        } else {
            // An unanswered question keeps its three buttons and remains the resume point itself.
            EXPECT_EQ(stage.Buttons().size(), 3u);
            EXPECT_EQ(stage.StoredNode(), QuestionIndex);
        }
    }
}

TEST(TimedAnswerNodeTest, TheMarkedDefaultTakesNoTapAndTheNextCountdownStartsAfresh) {
    test::AnswerStage stage;
    stage.LoadGraph(TimedQuestion(ThreeFreeAnswers(), 1));
    stage.Enter(QuestionIndex);
    // A tenth of a second past zero falls within the half second in which the default is marked
    // but not yet taken.
    stage.RunSeconds(C_BMcAnswerTimerNode::CountdownSeconds + 0.1);
    EXPECT_FALSE(NodeParser::sceneData.timer->GetComponent<RoundedRect>()->enableShadow());
    Choice* marked = stage.Buttons()[1];
    EXPECT_FALSE(marked->gameObject().GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(marked->gameObject().GetComponent<engine::Image>()->color(),
              engine::Color(0.84f, 0.27f, 0.73f, 1.0f));
    // The result of the tap isn't checked; what counts is that no answer is sent after a further
    // frame. Half a second more passes the mark, and the countdown takes the answer itself.
    stage.Tap(1);
    stage.harness.app.RunFrames(1);
    EXPECT_EQ(TakenAnswer(stage), std::nullopt) << "the marked default took a tap";
    stage.RunSeconds(0.5);
    EXPECT_EQ(TakenAnswer(stage), 1);

    // The next timed question starts with the clock as it was built.
    stage.Enter(QuestionIndex);
    EXPECT_TRUE(NodeParser::sceneData.timer->GetComponent<RoundedRect>()->enableShadow());
    // The node's own time is used here, 15 s. Entering again must undo what the last countdown did
    // to the timer, including the shadow it switched off.
    EXPECT_EQ(Clock(), "00:15");
}

// The reader starts paying for a crystal answer near the end; the payment is still on its way when the time
// would be up. The countdown stopped at the tap, so only the paid answer is taken and the crystals go once.
TEST(TimedAnswerNodeTest, APaymentInFlightWhenTheTimeRunsOutDecidesTheQuestionAlone) {
    for (const bool enoughCrystals : {true, false}) {
        SCOPED_TRACE(enoughCrystals ? "paid" : "too few crystals");
        test::AnswerStage stage;
        stage.SetEntry("crystal", enoughCrystals ? "25" : "5");
        stage.LoadGraph(
            TimedQuestion({Answer("Crystal", 0, 10, "Открыть"), Answer("Free", 0, 0, "Уйти")}, 1));
        stage.Enter(QuestionIndex);
        stage.RunSeconds(13.0);
        // The hold must be in place before the tap, so that the read of the crystal balance
        // started by the tap is caught and the payment stays open.
        stage.harness.faults->Hold({std::nullopt, platform::DatabaseCall::GetValue});
        ASSERT_TRUE(stage.Tap(0));
        // This brings the time to 18 s, well past the 15.5 s at which the default would have been
        // taken. The clock still shows the 2 s left at the tap.
        stage.RunSeconds(5.0);
        EXPECT_EQ(Clock(), "00:02");
        EXPECT_EQ(TakenAnswer(stage), std::nullopt) << "the default was taken during the payment";

        // The rule goes before the release, so that reads made after the release are not held in
        // turn.
        stage.harness.faults->ClearRules();
        stage.harness.faults->ReleaseAll();
        stage.RunSeconds(2.0);
        EXPECT_EQ(TakenAnswer(stage), enoughCrystals ? std::optional<int>(0) : std::nullopt);
        // The price of 10 is taken once from 25, leaving 15. With 5 crystals nothing is taken, the
        // pop-up opens and the story stays at the question.
        EXPECT_EQ(stage.Entry("crystal"), enoughCrystals ? "15" : "5");
        EXPECT_EQ(NodeParser::sceneData.crystalPopUp->activeSelf(), !enoughCrystals);
        EXPECT_EQ(stage.StoredNode(), enoughCrystals ? SafeBase : QuestionIndex);
        if (!enoughCrystals) {
            // No countdown is left to answer for the reader; the free answer still can be taken.
            stage.RunSeconds(30.0);
            EXPECT_EQ(TakenAnswer(stage), std::nullopt);
            NodeParser::sceneData.crystalPopUp->SetActive(false);
            ASSERT_TRUE(stage.Tap(1));
            EXPECT_EQ(TakenAnswer(stage), 1);
        }
    }
}

// The default is a crystal answer the reader cannot afford: the countdown's tap asks for the price like the
// reader's would, the pop-up opens, and the question waits with the marked default turned off.
TEST(TimedAnswerNodeTest, ADefaultTheReaderCannotAffordOpensThePopUpAndTheQuestionWaits) {
    test::AnswerStage stage;
    stage.SetEntry("crystal", "5");
    stage.LoadGraph(TimedQuestion({Answer("Free", 0, 0, "Уйти"), Answer("Crystal", 0, 10, "Открыть")}, 1));
    stage.Enter(QuestionIndex);
    // One second past zero is beyond the half-second mark, so the countdown has already tried the
    // default.
    stage.RunSeconds(C_BMcAnswerTimerNode::CountdownSeconds + 1.0);
    EXPECT_TRUE(NodeParser::sceneData.crystalPopUp->activeSelf());
    EXPECT_EQ(TakenAnswer(stage), std::nullopt);
    EXPECT_EQ(stage.Entry("crystal"), "5");
    EXPECT_FALSE(stage.Buttons()[1]->gameObject().GetComponent<engine::Button>()->interactable());

    NodeParser::sceneData.crystalPopUp->SetActive(false);
    // The failed default blocks only its own button; the free answer still ends the question.
    ASSERT_TRUE(stage.Tap(0));
    EXPECT_EQ(TakenAnswer(stage), 0);
}

// A payment that lands after its question is gone (the chapter closed under it) answers nothing.
TEST(TimedAnswerNodeTest, APaymentLandingAfterTheQuestionLeftRaisesNothing) {
    test::AnswerStage stage;
    stage.SetEntry("crystal", "25");
    stage.LoadGraph(TimedQuestion({Answer("Crystal", 0, 10, "Открыть"), Answer("Free", 0, 0, "Уйти")}, 1));
    BaseNode& node = stage.Enter(QuestionIndex);
    int raised = 0;
    // Declared after raised, so the subscription ends before the counter it refers to.
    const auto counting = Choice::OnAnswered.SubscribeScoped([&raised](const std::string&) { ++raised; });
    stage.harness.faults->Hold({std::nullopt, platform::DatabaseCall::GetValue});
    ASSERT_TRUE(stage.Tap(0));
    // The question is shut down and its buttons destroyed while the payment is held. The frame run
    // before the release makes the reply arrive with the buttons already gone.
    node.DisableActions();
    for (Choice* button : stage.Buttons()) {
        engine::GameObject::Destroy(button->gameObject());
    }
    stage.harness.app.RunFrames(1);
    stage.harness.faults->ClearRules();
    stage.harness.faults->ReleaseAll();
    // Twenty seconds outlast the whole countdown and its half second, so an answer from a
    // countdown still running would be counted too.
    stage.RunSeconds(20.0);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(stage.Sent("node_path").empty());
}

TEST(TimedAnswerNodeTest, ScreenshotOfATimedQuestionWithManyAnswersAsItsTimeRunsOut) {
    test::AnswerStage stage;
    stage.ShowStage();
    stage.LoadGraph(TimedQuestion({Answer("Free", 0, 0, "Fine, let's go together"),
                                   Answer("Crystal", 0, 15, "Give him the amber bead from the box"),
                                   Answer("Free", 0, 0,
                                          "Tell him everything about Grandma, the key, the box and the gate, "
                                          "and hope that he understands"),
                                   Answer("Free", 0, 0, "Walk away in silence"), Answer("Ads", 0, 0, "Run"),
                                   Answer("Free", 0, 0, "Wait")},
                                  3));
    stage.Enter(QuestionIndex);
    // At 0.2 s past zero the default, answer 3, is marked but not yet taken, so the picture shows
    // the question in that state. The mix of long, short, crystal and ad answers fills the layout.
    stage.RunSeconds(C_BMcAnswerTimerNode::CountdownSeconds + 0.2);
    EXPECT_EQ(Clock(), "00:00");
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "varmo-screenshots";
    std::filesystem::create_directories(folder);
    // The cast gives null for a backend of another type, and the assertion then stops the test
    // before the pointer is used.
    auto* backend = dynamic_cast<engine::RenderBackend*>(stage.harness.app.GetBackend());
    ASSERT_NE(backend, nullptr);
    backend->SaveScreenshot((folder / "timed_answer_many.png").string());
    EXPECT_TRUE(std::filesystem::exists(folder / "timed_answer_many.png"));
}

TEST(TimedAnswerNodeTest, TheEditorChecksTheDefaultAnswer) {
    // With three answers, 0 and 2 are the ends of the valid range, and -1 and 3 lie just outside.
    // A wrong default must give exactly one message, a valid one none.
    for (const int picked : {-1, 0, 2, 3}) {
        SCOPED_TRACE(picked);
        test::AnswerStage stage;
        ChapterGraph& graph = stage.LoadGraph(TimedQuestion(ThreeFreeAnswers(), picked));
        ValidationReport report;
        graph.FindByIndex(QuestionIndex)->Validate(report);
        const bool wrong = picked < 0 || picked >= 3;
        EXPECT_EQ(report.Messages().size(), wrong ? 1u : 0u);
        if (wrong) {
            EXPECT_NE(report.Messages().front().find("wrong answer picked in C_BMcAnswerTimer"),
                      std::string::npos)
                << report.Messages().front();
        }
    }
}

// Minutes wrap at 60 and the hour is dropped: 3661 s is one hour, one minute and one second and
// reads "01:01". The longest time shown in full is 3599 s, "59:59".
TEST(TimedAnswerNodeTest, TheClockShowsMinutesAndSecondsWithoutHours) {
    EXPECT_EQ(ChoicesWithTimer::ClockText(65), "01:05");
    EXPECT_EQ(ChoicesWithTimer::ClockText(0), "00:00");
    EXPECT_EQ(ChoicesWithTimer::ClockText(3599), "59:59");
    EXPECT_EQ(ChoicesWithTimer::ClockText(3600 + 61), "01:01");
}

} // namespace
} // namespace varmo
