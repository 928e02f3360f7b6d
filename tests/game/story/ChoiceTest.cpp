/*
 * Plays a one-question story graph on an AnswerStage and checks how the answer buttons look, when
 * they accept a press and what an answer leaves behind. Question sends every answer to node 10, so
 * a stored node of 10 means that the answer was taken and 5 that the reader is still at the
 * question. Entries, characters and the graph are set before Enter, which builds the buttons from
 * them. The crystal test also holds or fails database reads to look at a payment in flight, and
 * the layout tests compare the buttons' bounds after the stage has run for a while.
 */
#include "game/story/answers/Choice.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/story/AnswerStage.h"
#include "game/story/NodeParser.h"
#include "game/story/nodes/AnswerNodes.h"
#include "game/ui/RoundedRect.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;
using test::Answer;

constexpr int QuestionIndex = 5;
constexpr int AfterIndex = 10;

// A start, one main-character question (index 5, answer id 0) whose every answer leads to the safe node 10.
json Question(const json& answers) {
    json ports = json::object();
    // Each answer needs a port of its own, even though they all lead to the same node; an answer
    // without one would have nowhere to go.
    for (std::size_t answer = 0; answer < answers.size(); ++answer) {
        ports[AnswerNode::AnswerPort(answer)] = {{{"node", AfterIndex}, {"port", "entry"}}};
    }
    // Node 99 is there to give the safe node's exit a target.
    return {{"formatVersion", 1},
            {"nodes",
             {{{"type", "I_AStartNode"},
               {"index", 0},
               {"fields", json::object()},
               {"ports", {{"exit", {{{"node", QuestionIndex}, {"port", "entry"}}}}}}},
              {{"type", "C_AMcAnswerNode"},
               {"index", QuestionIndex},
               {"fields", {{"dialogLine", "Что выберешь?"}, {"answerId", 0}, {"Answers", answers}}},
               {"ports", ports}},
              {{"type", "H_ASafeNode"},
               {"index", AfterIndex},
               {"fields", json::object()},
               {"ports", {{"exit", {{{"node", 99}, {"port", "entry"}}}}}}},
              {{"type", "I_DEndSubChapterNode"},
               {"index", 99},
               {"fields", json::object()},
               {"ports", json::object()}}}}};
}

// A part that the button does not have counts as not shown. Only the part's own active flag is
// read, not that of its parents.
bool Shown(const Choice& button, const char* part) {
    engine::GameObject* object = button.gameObject().Find(part);
    return object && object->activeSelf();
}

engine::Text& Label(const Choice& button) {
    return *button.gameObject().Find("Text")->GetComponent<engine::Text>();
}

// The first fields set up the case, and those from answered on are what it must leave behind. An
// empty charged goes with a failed read, where no event is expected.
struct CrystalCase {
    const char* what;
    std::string balance;
    int price;
    std::string bought;  // the node's stored flags: 2 is answer 0 of two
    std::string charged; // the cost the analytics event reports
    bool failRead;
    bool answered;
    std::string balanceAfter;
    // Equals the price when crystals were really spent and stays 0 otherwise, also when the answer
    // was taken without payment.
    int cashbackAfter;
    bool popUp;
    // Flags the database holds but this device's record does not (bought on another device); "" for none.
    std::string boughtElsewhere = "";
};

TEST(ChoiceTest, ACrystalAnswerPaysOnceAndAnswersOrOpensThePopUp) {
    // In the first case 25 - 10 leaves 15, and the 10 spent are counted as cashback. With only 5
    // crystals nothing is taken, yet the event still reports the cost of 10. A failed read changes
    // nothing and sends no event, since the cost was never settled.
    const std::vector<CrystalCase> cases{
        {"enough crystals", "25", 10, "0", "10", false, true, "15", 10, false},
        {"too few crystals", "5", 10, "0", "10", false, false, "5", 0, true},
        {"bought before: offered at 0", "0", 10, "2", "0", false, true, "0", 0, false},
        {"the balance cannot be read", "25", 10, "0", "", true, false, "25", 0, false},
        {"bought on another device: taken unpaid", "25", 10, "0", "0", false, true, "25", 0, false, "2"},
    };
    for (const CrystalCase& crystal : cases) {
        SCOPED_TRACE(crystal.what);
        test::AnswerStage stage;
        stage.SetEntry("crystal", crystal.balance);
        // Ten numbers, one for each answer id from 0. The first belongs to the question here,
        // whose answer id is 0.
        stage.SetEntry("Amber Gateanswers0", crystal.bought + "|0|0|0|0|0|0|0|0|0");
        stage.LoadGraph(Question(
            {Answer("Crystal", 0, crystal.price, "Открыть шкатулку"), Answer("Free", 0, 0, "Уйти")}));
        stage.Enter(QuestionIndex);
        // Written after Enter, so the button has already been built from this device's record and
        // offers the answer at its price. Only the read made on the press can find the earlier
        // purchase.
        if (!crystal.boughtElsewhere.empty()) {
            stage.harness.database->Seed("users/" + stage.harness.Manager().GetUserMetadata().Id +
                                             "/Amber Gate/answers/0",
                                         crystal.boughtElsewhere + "|0|0|0|0|0|0|0|0|0");
        }
        if (crystal.failRead) {
            stage.harness.faults->Fail({std::nullopt, platform::DatabaseCall::GetValue});
        }
        // The read is held so that the payment is seen in flight.
        stage.harness.faults->Hold({std::nullopt, platform::DatabaseCall::GetValue});
        std::vector<Choice*> buttons = stage.Buttons();
        // OnClick is called directly, past the loading panel that would lie in the way of a tap,
        // so the buttons themselves have to refuse the second and the third press. Paying twice
        // would leave 5 of 25 crystals instead of 15.
        buttons[0]->OnClick();
        buttons[0]->OnClick();
        buttons[1]->OnClick();
        stage.harness.app.RunFrames(2);
        // A read that fails may be over within these two frames, so only the other cases can count
        // on seeing the payment in flight.
        if (!crystal.failRead) {
            EXPECT_TRUE(NodeParser::sceneData.loadingTransparent->activeSelf());
            EXPECT_TRUE(buttons[0]->IsPaying());
        }
        EXPECT_TRUE(stage.Sent("node_path").empty()) << "the free answer was taken during the payment";

        // The rules go first, so that calls made after the release are neither held nor failed.
        // The later tap on the free answer depends on this too.
        stage.harness.faults->ClearRules();
        stage.harness.faults->ReleaseAll();
        stage.RunSeconds(1.0);
        EXPECT_FALSE(NodeParser::sceneData.loadingTransparent->activeSelf());
        EXPECT_EQ(stage.Entry("crystal"), crystal.balanceAfter);
        EXPECT_EQ(stage.harness.settings.GetInt("cashbackAmber Gate", 0), crystal.cashbackAfter);
        EXPECT_EQ(NodeParser::sceneData.crystalPopUp->activeSelf(), crystal.popUp);
        EXPECT_EQ(stage.StoredNode(), crystal.answered ? AfterIndex : QuestionIndex);
        // The whole list is compared, so a second event from the repeated press would fail the
        // check just as a missing one would.
        const std::vector<std::vector<std::string>> expectedEvents =
            crystal.failRead
                ? std::vector<std::vector<std::string>>{}
                : std::vector<std::vector<std::string>>{{"Amber Gate", "0", "0", crystal.charged}};
        EXPECT_EQ(stage.Sent("crystal_choice"), expectedEvents);
        if (crystal.failRead) {
            EXPECT_EQ(stage.harness.CountLines("could not be paid"), 1);
        }
        if (!crystal.answered) {
            // Nothing is lost: the reader can still answer once the pop-up is closed.
            if (crystal.popUp) {
                ASSERT_TRUE(engine::ui::Tap(*NodeParser::sceneData.crystalPopUp->Find("Panel/OkButton")));
                EXPECT_FALSE(NodeParser::sceneData.crystalPopUp->activeSelf());
            }
            ASSERT_EQ(stage.Buttons().size(), 2u);
            // Goes through the pointer this time, unlike the presses above. The pop-up therefore
            // has to be closed first, and nothing else may cover the free answer.
            ASSERT_TRUE(stage.Tap(1));
            stage.RunSeconds(0.5);
            EXPECT_EQ(stage.StoredNode(), AfterIndex);
        }
    }
}

// The threshold is inclusive: met is true when the stat is equal to it or higher.
struct CheckCase {
    const char* kind;
    const char* list;
    int statId;
    int threshold;
    bool met;
};

TEST(ChoiceTest, CheckAnswersDimAndRefuseWhileTheirConditionIsUnmet) {
    // Every list is stored as 0|3|0|0|0, so the stat with id 1 is 3: a threshold of 3 is met and
    // one of 4 is not. Id 7 lies beyond the five numbers, counts as 0 and misses even a threshold
    // of 1.
    const std::vector<CheckCase> cases{
        {"McStatCheck", "Amber GatemcStats", 1, 3, true},
        {"McStatCheck", "Amber GatemcStats", 1, 4, false},
        {"NpcStatCheck", "Amber GatenpcStats", 1, 3, true},
        {"CnpcStatCheck", "Amber GatecnpcStats", 1, 4, false},
        {"InventoryCheck", "Amber Gateinventory", 1, 3, true},
        {"InventoryCheck", "Amber Gateinventory", 1, 4, false},
        // An id beyond the list counts as a stat never raised.
        {"InventoryCheck", "Amber Gateinventory", 7, 1, false},
    };
    for (const CheckCase& check : cases) {
        SCOPED_TRACE(std::string(check.kind) + " " + std::to_string(check.statId) +
                     " >= " + std::to_string(check.threshold));
        test::AnswerStage stage;
        NpcEntry friendly;
        friendly.npcStat.statType = NpcStatType::Friend;
        NpcEntry lover;
        lover.npcStat.statType = NpcStatType::Lover;
        // Two characters in each list, so that id 1 exists for the checks that look one up.
        NodeParser::content.npcData = {friendly, friendly};
        NodeParser::content.npcCustomizedData = {lover, lover};
        stage.SetEntry(check.list, "0|3|0|0|0");
        stage.LoadGraph(
            Question(json::array({Answer(check.kind, check.statId, check.threshold, "Проверка")})));
        stage.Enter(QuestionIndex);

        Choice& button = *stage.Buttons().at(0);
        const bool inventory = std::string(check.kind) == "InventoryCheck";
        // An inventory check has no number badge, but it still has the separator that the other
        // checks have.
        EXPECT_EQ(Shown(button, "StatPrice"), !inventory);
        EXPECT_FALSE(Shown(button, "DiamondPrice"));
        EXPECT_TRUE(Shown(button, "Separator"));
        EXPECT_FLOAT_EQ(Label(button).alpha(), check.met ? 1.0f : Choice::UnmetAlpha);
        if (!inventory) {
            engine::GameObject* badge = button.gameObject().Find("StatPrice");
            EXPECT_EQ(badge->Find("Value")->GetComponent<engine::Text>()->text(),
                      std::to_string(check.threshold));
        }

        // The tap itself succeeds even when the condition is unmet. The button stays pressable,
        // and it is the answer that is refused.
        ASSERT_TRUE(stage.Tap(0));
        stage.RunSeconds(0.5);
        EXPECT_EQ(stage.StoredNode(), check.met ? AfterIndex : QuestionIndex);
        if (!check.met) {
            // The condition is read again at each tap.
            stage.SetEntry(check.list, "0|9|0|0|0|0|0|9|0");
            ASSERT_TRUE(stage.Tap(0));
            stage.RunSeconds(0.5);
            EXPECT_EQ(stage.StoredNode(), AfterIndex);
        }
    }
}

TEST(ChoiceTest, TheBadgeShowsTheKindOfTheAnswer) {
    test::AnswerStage stage;
    NpcEntry friendly;
    friendly.npcStat.statType = NpcStatType::Friend;
    NpcEntry lover;
    lover.npcStat.statType = NpcStatType::Lover;
    // Ids 0 and 1 differ in stat type only, so the two stat checks below should differ in nothing
    // but their icon.
    NodeParser::content.npcData = {friendly, lover};
    stage.LoadGraph(Question({Answer("Free", 0, 0, "a"), Answer("Ads", 0, 0, "b"),
                              Answer("NpcStatCheck", 0, 1, "c"), Answer("NpcStatCheck", 1, 1, "d")}));
    stage.Enter(QuestionIndex);
    const std::vector<Choice*> buttons = stage.Buttons();

    // A free answer keeps the template's look: no badge, no separator, no inset.
    EXPECT_FALSE(Shown(*buttons[0], "Separator"));
    EXPECT_FALSE(Shown(*buttons[0], "AdPrice") || Shown(*buttons[0], "DiamondPrice") ||
                 Shown(*buttons[0], "StatPrice"));
    // A negative offset pulls the right edge of the text inwards. A button with a badge uses the
    // larger inset, so that the text does not run under the badge.
    EXPECT_FLOAT_EQ(Label(*buttons[0]).rectTransform().offsetMax().x, -40.0f);
    EXPECT_TRUE(Shown(*buttons[1], "AdPrice"));
    EXPECT_FLOAT_EQ(Label(*buttons[1]).rectTransform().offsetMax().x, -Choice::BadgeInset);
    const auto icon = [](const Choice& button) {
        return button.gameObject().Find("StatPrice/Icon")->GetComponent<engine::Image>()->sprite();
    };
    // Checked for null first, since a missing icon would also differ from the other one and let
    // the next comparison pass.
    EXPECT_NE(icon(*buttons[2]), nullptr);
    EXPECT_NE(icon(*buttons[2]), icon(*buttons[3]));

    // An ad answer is taken at once.
    ASSERT_TRUE(stage.Tap(1));
    EXPECT_EQ(stage.Sent("node_path"), (std::vector<std::vector<std::string>>{{"1", "Answers 1"}}));
}

TEST(ChoiceTest, AnswerTextsTakeTheHeroNameMacroAndButtonsFitTheirText) {
    // The first stored name is shown in a Latin form, while the second appears just as it was
    // stored. Both take the place of [MC] in the answer text.
    for (const auto& [playerName, shown] :
         {std::pair{"Лина", "Lina, run!"}, std::pair{"Кира", "Кира, run!"}}) {
        SCOPED_TRACE(playerName);
        test::AnswerStage stage;
        stage.SetEntry("Amber GateplayerName", playerName);
        stage.LoadGraph(Question({Answer("Free", 0, 0, "[MC], run!"),
                                  Answer("Free", 0, 0,
                                         "A much longer answer that has to wrap over several lines "
                                         "of the button, so the button grows to hold it all")}));
        stage.Enter(QuestionIndex);
        stage.RunSeconds(1.2);
        const std::vector<Choice*> buttons = stage.Buttons();
        EXPECT_EQ(Label(*buttons[0]).text(), shown);
        for (Choice* button : buttons) {
            // The height follows the text, so the padding is the only fixed part and a wrapped
            // text makes its button taller by the added lines.
            EXPECT_FLOAT_EQ(engine::RectTransform::Of(button->gameObject()).Size().y,
                            Label(*button).PreferredHeight() + Choice::TextPadding);
        }
        const float shortHeight = engine::RectTransform::Of(buttons[0]->gameObject()).Size().y;
        // The two heights have to fall on either side of 84 for the radius checks to cover both
        // rules. A low button is rounded by half its height, so one 70 high would get 35, while a
        // tall one stops at the maximum.
        ASSERT_LT(shortHeight, 84.0f);
        ASSERT_GT(engine::RectTransform::Of(buttons[1]->gameObject()).Size().y, 84.0f);
        const auto radius = [](const Choice& button) {
            return button.gameObject().GetComponent<RoundedRect>()->roundedValue();
        };
        EXPECT_FLOAT_EQ(radius(*buttons[0]), shortHeight / 2.0f);
        EXPECT_FLOAT_EQ(radius(*buttons[1]), Choice::MaximumCornerRadius);
    }
}

// The comparisons are strict, so buttons that only touch do not overlap: one ending at 100 and one
// starting at 100 give false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

// Seven answers of three lines each need more height than the answer place has: the stack shrinks to fit it,
// so every button stays on the screen, within the place above the dialog box, and none covers another.
TEST(ChoiceTest, ManyLongAnswersShrinkToFitTheirPlace) {
    test::AnswerStage stage;
    json answers = json::array();
    for (int answer = 0; answer < 7; ++answer) {
        answers.push_back(
            Answer("Free", 0, 0,
                   "An answer long enough to wrap over three lines of its button, so that seven of "
                   "them stacked up would reach the top of the screen " +
                       std::to_string(answer)));
    }
    stage.LoadGraph(Question(answers));
    stage.Enter(QuestionIndex);
    // The time lets the buttons appear and the stack settle at its final scale before anything is
    // measured.
    stage.RunSeconds(1.5);

    const engine::Rect screen = engine::RectTransform::Of(*stage.canvas).CanvasBounds();
    const engine::Rect place = NodeParser::sceneData.choicePlace->CanvasBounds();
    // Drawn at its own height, however tall the stack.
    EXPECT_NEAR(place.height, 900.0f, 1.0f);
    const std::vector<Choice*> buttons = stage.Buttons();
    ASSERT_EQ(buttons.size(), 7u);
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        SCOPED_TRACE(index);
        const engine::Rect bounds = engine::RectTransform::Of(buttons[index]->gameObject()).CanvasBounds();
        // A lower limit of 42. Without it, a stack squeezed to almost nothing would pass all the
        // checks on place and overlap.
        EXPECT_GT(bounds.height, 84.0f * 0.5f);
        EXPECT_GE(bounds.x, screen.x);
        EXPECT_LE(bounds.XMax(), screen.XMax());
        // The place is the narrower limit from top to bottom, so the buttons are held to it there
        // and to the screen only from side to side.
        EXPECT_GE(bounds.y, place.y - 0.5f);
        EXPECT_LE(bounds.YMax(), place.YMax() + 0.5f);
        // Starts after the current button, so each pair is compared once: 21 pairs for seven
        // buttons.
        for (std::size_t other = index + 1; other < buttons.size(); ++other) {
            EXPECT_FALSE(
                Overlap(bounds, engine::RectTransform::Of(buttons[other]->gameObject()).CanvasBounds()))
                << "buttons " << index << " and " << other;
        }
    }
    // The picture is an extra here. The checks above need only the layout, so a backend that
    // cannot render skips this part and the test still counts.
    if (auto* backend = dynamic_cast<engine::RenderBackend*>(stage.harness.app.GetBackend())) {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "varmo-screenshots";
        std::filesystem::create_directories(folder);
        backend->SaveScreenshot((folder / "answers_seven_long.png").string());
    }
}

TEST(ChoiceTest, ScreenshotOfAQuestionWithFreeCrystalAndCheckAnswers) {
    test::AnswerStage stage;
    stage.ShowStage();
    stage.SetEntry("crystal", "42");
    // Stat 1 is set to 1, below the 3 that the third answer asks for, so the picture also shows a
    // dimmed answer.
    stage.SetEntry("Amber GatemcStats", "0|1|0|0|0");
    stage.SetEntry("Amber GateplayerName", "Лина");
    stage.LoadGraph(
        Question({Answer("Free", 0, 0, "Hide the key under the loose floorboard"),
                  Answer("Crystal", 0, 15, "Open the amber box right now"),
                  Answer("McStatCheck", 1, 3, "Ask [MC]'s grandmother's old friend about the gate"),
                  Answer("InventoryCheck", 0, 1, "Use the map")}));
    auto statIcon = stage.sprites.Load("IconBook");
    // The load finishes later, so the test waits for the sprite and stores it before Enter builds
    // the badge that uses it.
    NodeParser::content.sprites["IconBook"] = stage.harness.Await(statIcon);
    stage.Enter(QuestionIndex);
    stage.RunSeconds(1.5);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "varmo-screenshots";
    std::filesystem::create_directories(folder);
    auto* backend = dynamic_cast<engine::RenderBackend*>(stage.harness.app.GetBackend());
    // Unlike in the test of seven answers, the picture is the whole point here, so a backend that
    // cannot render is a failure.
    ASSERT_NE(backend, nullptr);
    backend->SaveScreenshot((folder / "answer_visit.png").string());
    EXPECT_TRUE(std::filesystem::exists(folder / "answer_visit.png"));
}

} // namespace
} // namespace varmo
