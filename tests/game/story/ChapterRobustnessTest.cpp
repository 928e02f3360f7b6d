#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/story/graph/DialogNodeKind.h"
#include "platform/database/FaultInjectingDatabase.h"
#include "tests/game/support/StoryHarness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varmo::test {
namespace {

// Start, lines that wait for a tap (indexes 1 to lines), the end.
std::vector<std::unique_ptr<ChapterGraph>> LinesChapter(int lines = 1) {
    GraphBuilder graph("Amber Gate0Rus0");
    graph.Step("I_AStartNode", 0, 1);
    for (int line = 1; line <= lines; ++line) {
        graph.Step("A_DStorytellerNode", line, line + 1);
    }
    graph.Node("I_BEndNode", lines + 1);
    std::vector<std::unique_ptr<ChapterGraph>> graphs;
    graphs.push_back(graph.Build());
    return graphs;
}

bool RunToHomescreen(StoryHarness& story) {
    return story.startup.RunUntil([&] { return story.ActiveScene() == NetworkManager::HomescreenScene; });
}

void SetRecord(StoryHarness& story, const std::string& key, const std::string& value) {
    NetworkManager& network = story.startup.Manager();
    story.startup.Await(network.SetDatabaseEntryAsync(network.GetBookName() + key, value));
}

class DamagedRecord : public ::testing::TestWithParam<const char*> {};

// Every list the chapter's start reads from the user record: a damaged one reads as empty, is logged, and
// the chapter opens on its first line all the same.
TEST_P(DamagedRecord, TheChapterStillOpensOnItsFirstLine) {
    StoryHarness story;
    SetRecord(story, GetParam(), "1|x");
    story.OpenChapter(LinesChapter());
    story.Advance(0.5);

    EXPECT_EQ(story.ActiveScene(), "Story");
    EXPECT_EQ(story.settings.GetInt("nodeAmber Gate", -1), 1);
    EXPECT_EQ(story.startup.CountLines(std::string("Amber Gate") + GetParam() + " is not a list"), 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, DamagedRecord,
                         ::testing::Values("dresses", "accessories", "hairs", "dressesShop",
                                           "accessoriesShop", "hairsShop", "eDPaid", "eHPaid", "eAPaid",
                                           "eventAccessories"),
                         [](const auto& info) { return std::string(info.param); });

struct SeamFailure {
    const char* name;
    void (*spoil)(StoryHarness&);
    const char* logged;
};

void PrintTo(const SeamFailure& row, std::ostream* out) {
    *out << row.name;
}

class SeamFailures : public ::testing::TestWithParam<SeamFailure> {};

// What the start node does besides moving on can fail; the chapter moves on to its first line anyway.
TEST_P(SeamFailures, TheStartNodeStillMovesOn) {
    StoryHarness story("Amber Gate", true);
    GetParam().spoil(story);
    story.OpenChapter(LinesChapter());
    story.Advance(3.0);

    EXPECT_EQ(story.settings.GetInt("nodeAmber Gate", -1), 1);
    EXPECT_GE(story.startup.CountLines(GetParam().logged), 1);
}

const SeamFailure seamFailures[] = {
    {"AchievementWriteFails",
     [](StoryHarness& story) {
         story.startup.faults->Fail({std::nullopt, platform::DatabaseCall::SetValue});
         story.startup.faults->Fail({std::nullopt, platform::DatabaseCall::SetRawJsonValue});
     },
     "first-chapter achievement failed"},
    {"DamagedBooksReadFigure",
     [](StoryHarness& story) {
         story.settings.SetString(PlayerPrefsHandler::STATISTICS_BOOKS_READ_STR, "2|x");
     },
     "start was not counted"},
};

INSTANTIATE_TEST_SUITE_P(Rows, SeamFailures, ::testing::ValuesIn(seamFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChapterPlayTime, TheEndOfAChapterStartsThePlayTimeAgain) {
    StoryHarness story;
    story.settings.SetInt(PlayerPrefsHandler::SECONDS_IN_GAME_INT(), 100);
    story.OpenChapter(LinesChapter());
    story.Advance(1.0);
    story.Driver()->InputHandler();
    ASSERT_TRUE(RunToHomescreen(story));
    story.Advance(0.5);

    EXPECT_EQ(story.settings.GetInt(PlayerPrefsHandler::SECONDS_IN_GAME_INT(), -1), -1);
}

// Days of stored play time: a frame still adds to it, so the pause between taps still runs out.
TEST(ChapterPlayTime, ATapIsStillTakenAfterALongPlayTime) {
    StoryHarness story;
    story.settings.SetInt(PlayerPrefsHandler::SECONDS_IN_GAME_INT(), 1 << 22);
    story.OpenChapter(LinesChapter(2));
    story.Advance(1.0);
    story.Driver()->InputHandler();
    story.Advance(0.2);

    EXPECT_EQ(story.settings.GetInt("nodeAmber Gate", -1), 2);
}

// A loop that reached the walker (here built past the loader's checks): the chapter is left once, with one
// line in the error log, instead of freezing the game.
TEST(ChapterWalker, ALoopOfNodesThatMoveOnAtOnceLeavesTheChapterOnce) {
    const DialogNodeKind* start = DialogNodeKind::Find("I_AStartNode");
    const DialogNodeKind* safe = DialogNodeKind::Find("H_ASafeNode");
    std::vector<DialogGraphNode> nodes(2);
    nodes[0].kind = start;
    nodes[0].index = 0;
    nodes[0].outputs = {DialogGraphPort{"exit", {DialogGraphLink{1, "entry"}}}};
    nodes[1].kind = safe;
    nodes[1].index = 1;
    nodes[1].outputs = {DialogGraphPort{"exit", {DialogGraphLink{1, "entry"}}}};
    nodes[1].inputs = {DialogGraphLink{0, "exit"}, DialogGraphLink{1, "exit"}};
    std::vector<std::unique_ptr<ChapterGraph>> graphs;
    graphs.push_back(std::make_unique<ChapterGraph>(DialogGraph("Amber Gate0Rus0", std::move(nodes))));

    StoryHarness story;
    story.OpenChapter(std::move(graphs));
    ASSERT_TRUE(RunToHomescreen(story));
    EXPECT_EQ(story.startup.CountLines("moved on without waiting for the reader"), 1);
    EXPECT_EQ(story.startup.CountLines("the chapter cannot go on"), 1);
}

} // namespace
} // namespace varmo::test
