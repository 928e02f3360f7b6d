#include "tests/e2e/ProgramRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/RectTransform.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/story/NodeParser.h"

#include <gtest/gtest.h>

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
            engine::ui::Tap(NodeParser::sceneData.inputZone->gameObject());
            return false;
        }
        if (screenshots++ == 0) {
            run.KeepScreenshot("chapter_answers.png");
        }
        // A locked answer ignores the tap; the free one after it takes it.
        for (engine::GameObject* answer : answers) {
            engine::ui::Tap(*answer);
            if (AnswerButtons().empty()) {
                break;
            }
        }
        return false;
    });
    ASSERT_TRUE(reachedSecondGraph);
    run.KeepScreenshot("chapter_second_graph.png");

    // The resume point has moved into the second graph and the chapter was counted as started once.
    const int resumePoint = PlayerPrefsHandler::Store().GetInt("nodeAmber Gate", -1);
    EXPECT_NE(NodeParser::content.subChapters[1]->FindByIndex(resumePoint), nullptr);
    EXPECT_EQ(PlayerPrefsHandler::Store().GetInt(PlayerPrefsHandler::STATISTICS_CHAPTERS_READ_INT), 1);
}

} // namespace
} // namespace varmo
