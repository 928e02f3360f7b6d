#include "tests/e2e/Reader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/home/BookButton.h"
#include "game/story/NodeParser.h"

#include <gtest/gtest.h>

namespace varmo {
namespace {

using e2e::DataFolder;
using e2e::Reader;

TEST(MainRoadTest, ANewReaderGoesFromOnboardingThroughAWholeChapterHomeAndIntoTheNextChapter) {
    DataFolder folder;
    Reader reader(folder.Path());
    // Onboarding: the welcome gift, the four teaser lines, then an answer that opens the teaser's book.
    ASSERT_TRUE(reader.OnboardIntoFirstBook());
    const std::string book = reader.run.Manager().GetBookName();
    EXPECT_EQ(reader.Entry("crystal"), "10");
    EXPECT_EQ(reader.run.Stored("users/" + reader.run.Manager().GetUserMetadata().Id + "/achievements/SetupVarmo"),
              "2");

    // The first chapter, to its end, where the reader doubles the reward by watching the video.
    reader.chapterEnd.doubleWithAd = true;
    ASSERT_TRUE(reader.ReadChapter());
    EXPECT_GT(reader.questions, 0);
    EXPECT_EQ(reader.Entry(book + "chapter"), "1");
    // The chapter ended on its panel: five stars for chapter 0, and twice the reward it offered was credited.
    ASSERT_TRUE(reader.chapterEnd.reward.has_value());
    EXPECT_GT(*reader.chapterEnd.reward, 0);
    EXPECT_EQ(reader.Entry("crystal"),
              std::to_string(reader.chapterEnd.crystalsBefore + 2 * *reader.chapterEnd.reward));
    EXPECT_EQ(reader.Entry(book + "rewardedChapter"), "0");
    EXPECT_EQ(reader.run.services.Ads().ShowRequests(platform::AdKind::RewardedVideo), 1);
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
    // The home balance shows the doubled reward.
    EXPECT_TRUE(reader.RunUntil([&] {
        const engine::GameObject* label =
            reader.run.app.Scenes().ActiveScene().Find("Homescreen/HomePanel/BalanceBar/CrystalBalance/Value");
        return label && label->GetComponent<engine::Text>()->text() == reader.Entry("crystal");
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
