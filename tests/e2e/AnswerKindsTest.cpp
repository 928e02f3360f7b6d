#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/RectTransform.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/story/ChapterGraph.h"
#include "game/story/NodeParser.h"
#include "game/story/nodes/BaseNode.h"
#include "game/story/nodes/TimedAnswerNode.h"
#include "tests/e2e/ChapterEndPanelReader.h"
#include "tests/e2e/ChapterPopUps.h"
#include "tests/e2e/ProgramRun.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace varmo {
namespace {

using e2e::DataFolder;
using e2e::ChapterEndPanelReader;
using e2e::ProgramRun;

// A reader on a fresh install reading the chapters of "Amber Gate" that ask timed, read-all, cycle and
// rising-price questions (the last three also reached through teleports): every question but a timed one is
// answered with the first answer that takes a tap; a timed one is left to its countdown.
class QuestionReader {
public:
    explicit QuestionReader(const std::filesystem::path& folder) : run(folder) {}

    // Opens chapter `chapter` of the book and reads it to "Homescreen".
    bool ReadChapter(const std::string& book, int chapter) {
        NetworkManager& network = run.Manager();
        for (const Book& candidate : network.GetBookInfo()) {
            if (candidate.name == book) {
                network.SetCurrentBook(candidate);
            }
        }
        auto write = network.SetDatabaseEntryAsync(book + "chapter", std::to_string(chapter));
        if (!run.RunUntil([&] { return write.IsCompleted(); })) {
            return false;
        }
        engine::SceneManager::LoadScene(std::string(NetworkManager::LoadingChapterScene));
        if (!run.RunUntil([&] { return run.app.Scenes().ActiveSceneName() == "Story"; })) {
            return false;
        }
        return run.RunUntil([&] {
            if (run.app.Scenes().ActiveSceneName() != "Story") {
                return true;
            }
            run.app.Advance(0.6);
            if (chapterEnd.Step(run)) {
                return false;
            }
            std::vector<engine::Ref<engine::GameObject>> answers = Answers();
            if (answers.empty()) {
                if (!e2e::TapShownPopUp().empty()) {
                    return false;
                }
                if (NodeParser::sceneData.inputZone) {
                    engine::ui::Tap(NodeParser::sceneData.inputZone->gameObject());
                }
                return false;
            }
            const BaseNode* question = CurrentNode();
            const std::string kind = question ? std::string(question->Data().Type()) : "?";
            run.KeepScreenshot(kind + "_" + std::to_string(++asked[kind]) + ".png");
            if (kind == "C_BMcAnswerTimerNode") {
                run.app.Advance(C_BMcAnswerTimerNode::CountdownSeconds + 1.0);
                leftToTheCountdown += Answers().empty() ? 1 : 0;
                return false;
            }
            for (const engine::Ref<engine::GameObject>& answer : answers) {
                if (!answer || !answer->activeInHierarchy()) {
                    break;
                }
                engine::ui::Tap(*answer);
                run.app.RunFrames(2);
                // A crystal answer holds every tap until its payment is settled.
                run.RunUntil([] { return !NodeParser::sceneData.loadingTransparent->activeSelf(); });
                // Too few crystals: the reader closes the pop-up and tries the next answer.
                if (NodeParser::sceneData.crystalPopUp->activeSelf()) {
                    ++refusedPayments;
                    engine::ui::Tap(*NodeParser::sceneData.crystalPopUp->Find("Panel/OkButton"));
                    run.app.RunFrames(1);
                }
            }
            return false;
        }) && run.app.Scenes().ActiveSceneName() == "Homescreen";
    }

    ProgramRun run;
    ChapterEndPanelReader chapterEnd;
    // Visits of each question kind, and timed questions answered by their countdown.
    std::map<std::string, int> asked;
    int leftToTheCountdown = 0;
    int refusedPayments = 0;

private:
    static std::vector<engine::Ref<engine::GameObject>> Answers() {
        std::vector<engine::Ref<engine::GameObject>> answers;
        if (engine::RectTransform* place = NodeParser::sceneData.choicePlace.Get()) {
            for (int index = 0; index < place->gameObject().ChildCount(); ++index) {
                if (place->gameObject().Child(index).activeInHierarchy()) {
                    answers.emplace_back(&place->gameObject().Child(index));
                }
            }
        }
        return answers;
    }

    // The node the chapter's resume point names: the question being shown.
    static const BaseNode* CurrentNode() {
        const int index = PlayerPrefsHandler::Store().GetInt(PlayerPrefsHandler::CURRENT_NODE_INT(), -1);
        for (const auto& graph : NodeParser::content.subChapters) {
            if (const BaseNode* node = graph->FindByIndex(index)) {
                return node;
            }
        }
        return nullptr;
    }
};

TEST(AnswerKindsTest, AReaderPlaysTheChaptersWithTimedCycleReadAllAndRisingPriceQuestions) {
    DataFolder folder;
    QuestionReader reader(folder.Path());
    ASSERT_TRUE(reader.run.RunUntilFirstSceneChosen());

    ASSERT_TRUE(reader.ReadChapter("Amber Gate", 1));
    EXPECT_EQ(reader.asked["C_BMcAnswerTimerNode"], 1);
    EXPECT_EQ(reader.leftToTheCountdown, 1);
    // Three answers, each shown until taken, then the exit by "defaultExit" without a question.
    EXPECT_EQ(reader.asked["C_DAllReadAnswerNode"], 3);

    // The chapter rewards so far would pay the bargain's second answer; this reader has spent them.
    auto spent = reader.run.Manager().SetDatabaseEntryAsync("crystal", 0);
    ASSERT_TRUE(reader.run.RunUntil([&] { return spent.IsCompleted(); }));
    ASSERT_TRUE(reader.ReadChapter("Amber Gate", 2));
    // The riddle: two wrong answers come back through a teleport before the right one.
    EXPECT_EQ(reader.asked["C_CCycleAnswerNode"], 3);
    // The bargain: the first answer comes back through a teleport; the second costs crystals this reader
    // lacks, so the free exit is taken.
    EXPECT_EQ(reader.asked["C_ERisingCycleAnswerNode"], 2);
    EXPECT_GE(reader.refusedPayments, 1);
}

// Chapters 1 and 2 of "Amber Gate" set and branch on triggers, branch on the worn dress and on the language,
// put the festival accessory on and off and give a dress: on a fresh install the reader passes them all to
// the chapter's end, and the record keeps what they wrote.
TEST(AnswerKindsTest, AReaderPassesTheTriggerOutfitLanguageAndWardrobeStepsToTheChaptersEnd) {
    DataFolder folder;
    QuestionReader reader(folder.Path());
    ASSERT_TRUE(reader.run.RunUntilFirstSceneChosen());
    NetworkManager& network = reader.run.Manager();

    ASSERT_TRUE(reader.ReadChapter("Amber Gate", 1));
    ASSERT_TRUE(reader.ReadChapter("Amber Gate", 2));

    int chapter = 0;
    network.GetDatabaseEntry("Amber Gatechapter", chapter);
    EXPECT_EQ(chapter, 3) << "the second chapter was left before its end";
    std::vector<int> triggers;
    network.GetDatabaseEntry("Amber Gatetrigger", triggers);
    ASSERT_GE(triggers.size(), 5u);
    EXPECT_EQ(triggers[4], 1) << "the riddle's trigger";
    std::vector<int> dresses;
    network.GetDatabaseEntry("Amber Gatedresses", dresses);
    ASSERT_GE(dresses.size(), 2u);
    EXPECT_EQ(dresses[1], 1) << "Mira's gift, the forest uniform";
    // Put on in the first sub-chapter, taken off in the last.
    EXPECT_EQ(PlayerPrefsHandler::Store().GetString("event_accessory_idAmber Gate", "(missing)"), "");
    for (const std::string& error : reader.run.log.Texts(engine::LogLevel::Error)) {
        EXPECT_EQ(error.find("Amber Gate"), std::string::npos) << error;
        EXPECT_EQ(error.find("the open chapter has no picture"), std::string::npos) << error;
    }
}

} // namespace
} // namespace varmo
