#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/story/NodeParser.h"
#include "game/story/inventory/InventoryItemPanelView.h"
#include "game/story/inventory/ItemInfoCard.h"
#include "tests/e2e/ChapterEndPanelReader.h"
#include "tests/e2e/ChapterPopUps.h"
#include "tests/e2e/ProgramRun.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace varmo {
namespace {

using e2e::DataFolder;
using e2e::ProgramRun;

// The shown answer buttons of the open answer node, in order.
std::vector<engine::GameObject*> AnswerButtons() {
    std::vector<engine::GameObject*> buttons;
    if (engine::RectTransform* place = NodeParser::sceneData.choicePlace.Get()) {
        engine::GameObject& buttonsParent = place->gameObject();
        for (int index = 0; index < buttonsParent.ChildCount(); ++index) {
            if (buttonsParent.Child(index).activeInHierarchy()) {
                buttons.push_back(&buttonsParent.Child(index));
            }
        }
    }
    return buttons;
}

// Taps the answers in order until one takes the tap: a locked answer ignores it, the free one after it takes
// it.
void TakeAnAnswer(const std::vector<engine::GameObject*>& answers) {
    for (engine::GameObject* answer : answers) {
        engine::ui::Tap(*answer);
        if (AnswerButtons().empty()) {
            return;
        }
    }
}

TEST(ChapterTest, AReaderOpensTheFirstChapterOfADemoBookAndTapsThroughItsFirstSubChapter) {
    DataFolder folder;
    ProgramRun run(folder.Path());
    ASSERT_TRUE(run.RunUntilFirstSceneChosen());

    NetworkManager& network = run.Manager();
    network.SetCurrentBook(network.GetBookInfo().front());
    network.SetBookIndex(0);
    engine::SceneManager::LoadScene(std::string(NetworkManager::LoadingChapterScene));
    ASSERT_TRUE(run.RunUntil([&] { return run.app.Scenes().ActiveSceneName() == "Story"; }));
    ASSERT_GE(NodeParser::content.subChapters.size(), 2u);
    run.app.Advance(4.0);
    run.KeepScreenshot("chapter_first_line.png");

    int screenshots = 0;
    const bool reachedSecondGraph = run.RunUntil([&] {
        const std::string scene = run.app.Scenes().ActiveSceneName();
        if (scene != "Story") {
            ADD_FAILURE() << "the chapter left for " << scene;
            return true;
        }
        engine::GameObject* driver = run.app.Scenes().ActiveScene().Find("NodeParser");
        if (driver->GetComponent<NodeParser>()->CurrentSubchapter() == 1) {
            return true;
        }
        run.app.Advance(0.6);
        const std::vector<engine::GameObject*> answers = AnswerButtons();
        if (answers.empty()) {
            if (!e2e::TapShownPopUp().empty()) {
                return false;
            }
            engine::ui::Tap(NodeParser::sceneData.inputZone->gameObject());
            return false;
        }
        if (screenshots++ == 0) {
            run.KeepScreenshot("chapter_answers.png");
        }
        TakeAnAnswer(answers);
        return false;
    });
    ASSERT_TRUE(reachedSecondGraph);
    run.KeepScreenshot("chapter_second_graph.png");

    // The resume point has moved into the second graph and the chapter was counted as started once.
    const int resumePoint = PlayerPrefsHandler::Store().GetInt("nodeAmber Gate", -1);
    EXPECT_NE(NodeParser::content.subChapters[1]->FindByIndex(resumePoint), nullptr);
    EXPECT_EQ(PlayerPrefsHandler::Store().GetInt(PlayerPrefsHandler::STATISTICS_CHAPTERS_READ_INT), 1);
}

// The node the open chapter shows, as its debug label names it ("Index: 12").
std::string ShownNode() {
    engine::Text* label = NodeParser::sceneData.debugIndex.Get();
    return label ? label->text() : std::string();
}

std::string Crystals(ProgramRun& run) {
    std::optional<std::string> value;
    run.Manager().GetDatabaseEntry("crystal", value);
    return value.value_or("");
}

// The chapter has opened and shows its first node.
bool ChapterShown(ProgramRun& run) {
    return run.RunUntil([&] {
        run.app.RunFrames(1);
        return run.app.Scenes().ActiveSceneName() == "Story" && NodeParser::sceneData.inputZone &&
               !ShownNode().empty();
    });
}

// Opens the first demo book's current chapter from wherever the run stands and waits for its first node.
bool OpenChapter(ProgramRun& run) {
    NetworkManager& network = run.Manager();
    network.SetCurrentBook(network.GetBookInfo().front());
    network.SetBookIndex(0);
    engine::SceneManager::LoadScene(std::string(NetworkManager::LoadingChapterScene));
    return ChapterShown(run);
}

// Taps on through plain lines only (an answer would change the balance), up to count lines, each tap once the
// line before has moved on; the set-up and a look editor are passed on the way.
void TapLines(ProgramRun& run, int count) {
    for (int line = 0; line < count && AnswerButtons().empty(); ++line) {
        const std::string before = ShownNode();
        ASSERT_TRUE(run.RunUntil([&] {
            run.app.Advance(0.6);
            if (ShownNode() != before || !AnswerButtons().empty()) {
                return true;
            }
            if (e2e::StepThroughLookEditor().empty()) {
                engine::ui::Tap(NodeParser::sceneData.inputZone->gameObject());
            }
            return false;
        }));
    }
}

// Quitting inside a chapter, through the program's own quit or by the process simply ending (a phone that
// kills it), and starting again: the reader is back on the same line with the same balance.
TEST(ChapterTest, QuittingMidChapterAndStartingAgainResumesOnTheSameLineWithTheSameBalance) {
    DataFolder folder;
    std::string line;
    std::string crystals;
    {
        ProgramRun run(folder.Path());
        ASSERT_TRUE(run.RunUntilFirstSceneChosen());
        ASSERT_TRUE(OpenChapter(run));
        TapLines(run, 3);
        line = ShownNode();
        crystals = Crystals(run);
        ASSERT_NE(line, "Index: 0");
        // The program's quit path, as app/main.cpp takes it.
        run.app.NotifyQuit();
    }
    DataFolder abandoned;
    {
        ProgramRun run(folder.Path());
        ASSERT_TRUE(run.RunUntilFirstSceneChosen());
        // Quit inside a chapter: the start goes straight back into it.
        ASSERT_TRUE(ChapterShown(run));
        EXPECT_EQ(ShownNode(), line);
        EXPECT_EQ(Crystals(run), crystals);

        TapLines(run, 2);
        line = ShownNode();
        // What a process killed now leaves on the device: nothing runs after this copy.
        std::filesystem::copy(folder.Path(), abandoned.Path(), std::filesystem::copy_options::recursive);
    }
    ProgramRun run(abandoned.Path());
    ASSERT_TRUE(run.RunUntilFirstSceneChosen());
    ASSERT_TRUE(OpenChapter(run));
    EXPECT_EQ(ShownNode(), line);
    EXPECT_EQ(Crystals(run), crystals);
}

// The way out of a chapter: the cross of the top panel and the device's back key leave for the home screen;
// the chapter resumes where the reader left it. The back key first leaves the screenshot mode.
TEST(ChapterTest, TheExitButtonAndTheBackKeyLeaveTheChapterForTheHomeScreen) {
    DataFolder folder;
    ProgramRun run(folder.Path());
    ASSERT_TRUE(run.RunUntilFirstSceneChosen());
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "exit button");
        ASSERT_TRUE(OpenChapter(run));
        TapLines(run, 1);
        // A stage change (and the first chapter's set-up) hides the chapter interface for a while; the way
        // out is on it.
        engine::GameObject* panel = run.app.Scenes().ActiveScene().Find("StoryInterface/GameUI/TopPanel");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(run.RunUntil([&] {
            run.app.Advance(0.2);
            e2e::StepThroughLookEditor();
            return panel->activeInHierarchy();
        }));
        const std::string line = ShownNode();
        if (byBackKey) {
            run.app.GetInput().QueueKey(engine::Key::Back);
            run.app.RunFrames(2);
        } else {
            // The screenshot mode hides the interface; the back key brings it back without leaving.
            engine::ui::Tap(*panel);
            run.app.Advance(0.5);
            ASSERT_TRUE(engine::ui::Tap(*panel->Find("Buttons/ScreenshotButton")));
            run.app.RunFrames(1);
            EXPECT_FALSE(panel->activeInHierarchy());
            run.app.GetInput().QueueKey(engine::Key::Back);
            run.app.RunFrames(2);
            EXPECT_TRUE(panel->activeInHierarchy());
            EXPECT_EQ(run.app.Scenes().ActiveSceneName(), "Story");
            // The panel's buttons fade when untouched; a tap on the panel brings them back.
            engine::ui::Tap(*panel);
            run.app.Advance(0.5);
            engine::GameObject* exit = panel->Find("Buttons/ExitButton");
            ASSERT_NE(exit, nullptr);
            ASSERT_TRUE(engine::ui::Tap(*exit));
        }
        ASSERT_TRUE(run.RunUntil([&] { return run.app.Scenes().ActiveSceneName() == "Homescreen"; }));
        EXPECT_EQ(run.Manager().GetBookIndex(), -1);
        ASSERT_TRUE(OpenChapter(run));
        EXPECT_EQ(ShownNode(), line);
    }
}

// A reader plays the first chapter of a demo book from a fresh install, taking what the story offers: the
// grandmother's letter is learnt, the first item of the box is taken, the stats change, and the inventory
// screen shows what was taken while the chapter goes on.
TEST(ChapterTest, AFreshReaderLearnsTakesAndSeesItemsAndStatsInTheFirstChapter) {
    DataFolder folder;
    ProgramRun run(folder.Path());
    ASSERT_TRUE(run.RunUntilFirstSceneChosen());
    NetworkManager& network = run.Manager();
    network.SetCurrentBook(network.GetBookInfo().front());
    network.SetBookIndex(0);
    const std::string book = network.GetBookName();
    engine::SceneManager::LoadScene(std::string(NetworkManager::LoadingChapterScene));
    ASSERT_TRUE(run.RunUntil([&] { return run.app.Scenes().ActiveSceneName() == "Story"; }));

    std::vector<std::string> popUps;
    bool sawInventory = false;
    const auto list = [&](const std::string& key) {
        std::vector<int> values;
        network.GetDatabaseEntry(book + key, values);
        return values;
    };
    e2e::ChapterEndPanelReader chapterEnd;
    const bool finished = run.RunUntil([&] {
        if (run.app.Scenes().ActiveSceneName() != "Story") {
            return true;
        }
        run.app.Advance(0.6);
        if (chapterEnd.Step(run)) {
            return false;
        }
        if (const std::string popUp = e2e::TapShownPopUp(); !popUp.empty()) {
            if (popUp == "ItemGivingPopUp") {
                run.KeepScreenshot("chapter_item_giving.png");
            }
            // A take the database confirms late shows the error notice; the story goes on either way. The
            // set-up and its look editor are steps of the story, not pop-ups.
            if (popUp != "ItemGivingErrorPopUp" && popUp != "CharacterSettingPanel" &&
                popUp != "LookEditor") {
                popUps.push_back(popUp);
            }
            return false;
        }
        // Once the item is taken, the reader opens the inventory from the top panel and looks.
        if (!sawInventory && !list("inventory").empty() && list("inventory").front() > 0) {
            engine::GameObject* button =
                run.app.Scenes().ActiveScene().Find("StoryInterface/GameUI/TopPanel/Buttons/InventoryButton");
            if (button && button->activeInHierarchy() && engine::ui::Tap(*button)) {
                run.app.Advance(0.5);
                engine::GameObject* page =
                    run.app.Scenes().ActiveScene().Find("StoryInterface/InventoryScreen/Pages/ItemsPage");
                EXPECT_TRUE(page && page->activeInHierarchy());
                if (page) {
                    const auto& cards = page->GetComponent<InventoryItemPanelView>()->Cards();
                    EXPECT_FALSE(cards.empty());
                    run.KeepScreenshot("chapter_inventory.png");
                }
                engine::GameObject* close =
                    run.app.Scenes().ActiveScene().Find("StoryInterface/InventoryScreen/Header/CloseButton");
                EXPECT_TRUE(close && engine::ui::Tap(*close));
                sawInventory = true;
                return false;
            }
        }
        const std::vector<engine::GameObject*> answers = AnswerButtons();
        if (answers.empty()) {
            if (engine::Image* zone = NodeParser::sceneData.inputZone.Get()) {
                engine::ui::Tap(zone->gameObject());
            }
            return false;
        }
        TakeAnAnswer(answers);
        return false;
    });
    ASSERT_TRUE(finished);
    EXPECT_EQ(run.app.Scenes().ActiveSceneName(), "Homescreen");
    EXPECT_TRUE(sawInventory);

    // The letter's knowledge pop-up, the box and the key's pop-up came in the story's order.
    ASSERT_GE(popUps.size(), 3u);
    EXPECT_EQ(popUps[0], "KnowledgeShowPopUp");
    EXPECT_EQ(popUps[1], "ItemGivingPopUp");
    EXPECT_EQ(popUps[2], "ItemShowPopUp");
    // The first item of the box, the key, was taken and marked paid; the letter's main text is learnt.
    EXPECT_EQ(list("inventory").front(), 1);
    EXPECT_EQ(list("inventoryPaid").front(), 1);
    ASSERT_FALSE(list("knowledge").empty());
    EXPECT_NE(list("knowledge").front(), 0);
}

} // namespace
} // namespace varmo
