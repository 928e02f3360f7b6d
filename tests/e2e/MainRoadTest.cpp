#include "tests/e2e/ChapterEndPanelReader.h"
#include "tests/e2e/ChapterPopUps.h"
#include "tests/e2e/ProgramRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/RectTransform.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/home/BookButton.h"
#include "game/story/NodeParser.h"

#include <gtest/gtest.h>

namespace varmo {
namespace {

using e2e::DataFolder;
using e2e::ChapterEndPanelReader;
using e2e::ProgramRun;

// A reader on a fresh install, driven through the real scenes with taps.
class Reader {
public:
    explicit Reader(const std::filesystem::path& folder) : run(folder) {}

    template <class Predicate> bool RunUntil(Predicate predicate) { return run.RunUntil(predicate); }
    bool RunUntilScene(const std::string& scene) {
        return RunUntil([&] { return run.app.Scenes().ActiveSceneName() == scene; });
    }
    // Taps the object at that path of the active scene as soon as a tap lands on it (a loader or a panel
    // sliding away may cover it for a while).
    bool Tap(const std::string& path) {
        return RunUntil([&] {
            engine::GameObject* target = run.app.Scenes().ActiveScene().Find(path);
            return target && target->activeInHierarchy() && engine::ui::Tap(*target);
        });
    }
    std::string Entry(const std::string& key) {
        std::optional<std::string> value;
        run.Manager().GetDatabaseEntry(key, value);
        return value.value_or("");
    }

    // Reads the open chapter to its end: a tap for every line, the first answer that takes the tap at every
    // question. False when the chapter does not reach "Homescreen".
    bool ReadChapter() {
        return RunUntil([&] {
            if (run.app.Scenes().ActiveSceneName() != "Story") {
                return true;
            }
            run.app.Advance(0.6);
            if (chapterEnd.Step(run)) {
                return false;
            }
            // The buttons go once an answer is taken, so they are held by checked handles.
            std::vector<engine::Ref<engine::GameObject>> answers;
            if (engine::RectTransform* place = NodeParser::sceneData.choicePlace.Get()) {
                for (int index = 0; index < place->gameObject().ChildCount(); ++index) {
                    if (place->gameObject().Child(index).activeInHierarchy()) {
                        answers.emplace_back(&place->gameObject().Child(index));
                    }
                }
            }
            if (answers.empty()) {
                if (!e2e::TapShownPopUp().empty()) {
                    return false;
                }
                if (NodeParser::sceneData.inputZone) {
                    engine::ui::Tap(NodeParser::sceneData.inputZone->gameObject());
                }
                return false;
            }
            ++questions;
            for (const engine::Ref<engine::GameObject>& answer : answers) {
                if (!answer || !answer->activeInHierarchy()) {
                    break;
                }
                engine::ui::Tap(*answer);
                run.app.RunFrames(2);
            }
            return false;
        }) && run.app.Scenes().ActiveSceneName() == "Homescreen";
    }

    ProgramRun run;
    ChapterEndPanelReader chapterEnd;
    int questions = 0;
};

TEST(MainRoadTest, ANewReaderGoesFromOnboardingThroughAWholeChapterHomeAndIntoTheNextChapter) {
    DataFolder folder;
    Reader reader(folder.Path());
    ASSERT_TRUE(reader.run.RunUntilFirstSceneChosen());
    ASSERT_TRUE(reader.RunUntilScene("Onboarding"));

    // Onboarding: the welcome gift, the four teaser lines, then an answer that opens the teaser's book.
    ASSERT_TRUE(reader.Tap("Onboarding/GreetingsPanel/Card/ClaimButton"));
    for (int line = 0; line < 5; ++line) {
        ASSERT_TRUE(reader.Tap("Onboarding/NakedPanel/TapArea"));
    }
    ASSERT_TRUE(reader.Tap("Onboarding/NakedPanel/Answer2Frame"));
    ASSERT_TRUE(reader.RunUntilScene("Story"));
    const std::string book = reader.run.Manager().GetBookName();
    EXPECT_EQ(reader.Entry("crystal"), "10");
    EXPECT_EQ(reader.run.Stored("users/" + reader.run.Manager().GetUserMetadata().Id + "/achievements/SetupVarmo"),
              "2");

    // The first chapter, to its end.
    ASSERT_TRUE(reader.ReadChapter());
    EXPECT_GT(reader.questions, 0);
    EXPECT_EQ(reader.Entry(book + "chapter"), "1");
    // The chapter ended on its panel: five stars for chapter 0, and the reward it offered was credited.
    ASSERT_TRUE(reader.chapterEnd.reward.has_value());
    EXPECT_GT(*reader.chapterEnd.reward, 0);
    EXPECT_EQ(reader.Entry("crystal"),
              std::to_string(reader.chapterEnd.crystalsBefore + *reader.chapterEnd.reward));
    EXPECT_EQ(reader.Entry(book + "rating").substr(0, 2), "5|");
    EXPECT_FALSE(PlayerPrefsHandler::Store().HasKey("node" + book));
    EXPECT_EQ(PlayerPrefsHandler::Store().GetInt(PlayerPrefsHandler::STATISTICS_CHAPTERS_READ_INT), 1);
    EXPECT_TRUE(NodeParser::content.subChapters.empty());

    // Home: the book's card opens its page, whose read button passes the lamp gate (a lamp in hand) into the
    // next chapter.
    const std::string lampsBefore = reader.Entry("lamp");
    ASSERT_GE(std::stoi(lampsBefore), 1);
    engine::GameObject* card = nullptr;
    ASSERT_TRUE(reader.RunUntil([&] {
        for (BookButton* button : reader.run.app.Scenes().ActiveScene().Find("Homescreen")
                                      ->GetComponentsInChildren<BookButton>()) {
            if (button->GetBook() && button->GetBook()->name == book) {
                card = &button->gameObject();
            }
        }
        return card != nullptr;
    }));
    ASSERT_TRUE(engine::ui::Tap(*card));
    ASSERT_TRUE(reader.Tap("Homescreen/BookDetailedPanel/Scroll/Content/ReadRow/ReadButton"));
    ASSERT_TRUE(reader.RunUntilScene("Story"));
    EXPECT_EQ(reader.Entry("lamp"), lampsBefore);
    EXPECT_EQ(reader.Entry(book + "chapter"), "1");
    EXPECT_EQ(NodeParser::content.subChapters.front()->Name(), book + "1Rus0");
}

} // namespace
} // namespace varmo
