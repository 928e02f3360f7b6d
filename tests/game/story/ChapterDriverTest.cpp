/*
 * Builds small chapters out of node graphs, opens them in a simulated application and checks the
 * trail the driver leaves. The trail is story.settings.written, the node numbers saved as resume
 * points, in the order they were saved. The first group of tests uses graphs that move on by
 * themselves, so running until the home screen is active plays them to their end. The second group
 * uses lines that wait for a tap, so its tests move play time forward by hand and call the
 * driver's input methods between the steps. A saved node has to be in the settings before
 * OpenChapter, which is where the chapter picks its entry point.
 */
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/story/nodes/SeamNodes.h"
#include "tests/game/support/StoryHarness.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace varmo::test {
namespace {

// Four sub-chapter graphs of nodes that move on at once: 0 start, 1; 10 sub-start, 11; 20, 21; 30, 31, end.
std::vector<std::unique_ptr<ChapterGraph>> FourGraphChapter() {
    std::vector<std::unique_ptr<ChapterGraph>> graphs;
    graphs.push_back(GraphBuilder("Amber Gate0Rus0")
                         .Step("I_AStartNode", 0, 1)
                         .Step("H_HEmptyNode", 1, 2)
                         .Node("I_DEndSubChapterNode", 2)
                         .Build());
    // The two middle graphs have the same shape and differ in their numbers: graph 1 holds 10, 11
    // and 12, graph 2 holds 20, 21 and 22. Each ends in a seam node that hands over to the next
    // graph in the vector.
    for (int graph = 1; graph <= 2; ++graph) {
        const int first = graph * 10;
        graphs.push_back(GraphBuilder("Amber Gate0Rus" + std::to_string(graph))
                             .Step("I_CStartSubChapterNode", first, first + 1)
                             .Step("H_ASafeNode", first + 1, first + 2)
                             .Node("I_DEndSubChapterNode", first + 2)
                             .Build());
    }
    graphs.push_back(GraphBuilder("Amber Gate0Rus3")
                         .Step("I_CStartSubChapterNode", 30, 31)
                         .Step("H_HEmptyNode", 31, 32)
                         .Node("I_BEndNode", 32)
                         .Build());
    return graphs;
}

// Gives back whether the home screen was reached. Callers assert on it, because the checks after
// it mean nothing for a chapter that is still running.
bool RunToHomescreen(StoryHarness& story) {
    return story.startup.RunUntil([&] { return story.ActiveScene() == NetworkManager::HomescreenScene; });
}

TEST(ChapterDriverTest, ChapterFromItsStartWalksThroughEverySeamToHomescreen) {
    StoryHarness story;
    const int chapterBefore = story.Entry("chapter");
    story.OpenChapter(FourGraphChapter());

    // The database write of the chapter counter completes before the home screen is asked for.
    std::optional<int> chapterWhenHomeOpened;
    // The counter is read inside the condition, at the first moment the home screen is seen
    // active. Read after the run, it would also pass if the write landed later than the scene
    // change.
    ASSERT_TRUE(story.startup.RunUntil([&] {
        if (story.ActiveScene() == NetworkManager::HomescreenScene) {
            chapterWhenHomeOpened = story.Entry("chapter");
            return true;
        }
        return false;
    }));

    // The closing nodes 2, 12, 22 and 32 are missing from the trail because they do not save
    // themselves as resume points.
    EXPECT_EQ(story.settings.written, (std::vector<int>{0, 1, 10, 11, 20, 21, 30, 31}));
    EXPECT_EQ(chapterWhenHomeOpened, chapterBefore + 1);
    // A finished chapter leaves no resume point, so the next opening starts from a first node
    // again.
    EXPECT_FALSE(story.settings.HasKey("nodeAmber Gate"));
    EXPECT_EQ(story.settings.GetInt("background_soundAmber Gate"), -1);
    EXPECT_EQ(story.settings.GetInt("melody_soundAmber Gate"), -1);
    EXPECT_EQ(story.settings.GetInt(PlayerPrefsHandler::STATISTICS_CHAPTERS_READ_INT), 1);
    EXPECT_EQ(story.settings.GetString(PlayerPrefsHandler::STATISTICS_BOOKS_READ_STR), "0");
}

struct ResumeCase {
    const char* name;
    std::optional<int> saved;
    std::vector<int> trail;
    bool countsAsStarted;
};
using testsupport::PrintTo;

class ChapterResumeTest : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(ChapterResumeTest, EntersTheSavedNodeAndGoesOnFromItsGraph) {
    const ResumeCase& resume = GetParam();
    StoryHarness story;
    if (resume.saved) {
        story.settings.SetInt("nodeAmber Gate", *resume.saved);
        // Drops the write made by the line above, so that the trail holds only what the chapter
        // itself saves.
        story.settings.written.clear();
    }
    story.OpenChapter(FourGraphChapter());
    ASSERT_TRUE(RunToHomescreen(story));

    EXPECT_EQ(story.settings.written, resume.trail);
    EXPECT_EQ(story.settings.GetInt(PlayerPrefsHandler::STATISTICS_CHAPTERS_READ_INT), resume.countsAsStarted ? 1 : 0);
}

// A saved 21 enters the third graph directly and gives 21, 30, 31, without counting the chapter as
// started again. A saved 999 matches no node, so the chapter runs from 0 and is counted, just as
// with no saved node.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChapterResumeTest,
    ::testing::Values(ResumeCase{"NoSavedNode", std::nullopt, {0, 1, 10, 11, 20, 21, 30, 31}, true},
                      ResumeCase{"SavedInTheThirdGraph", 21, {21, 30, 31}, false},
                      ResumeCase{"SavedInTheSecondGraph", 11, {11, 20, 21, 30, 31}, false},
                      ResumeCase{"SavedNodeNoGraphHolds", 999, {0, 1, 10, 11, 20, 21, 30, 31}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// If each node entered the next one by a nested call, this chain would be ten thousand calls deep.
TEST(ChapterDriverTest, TenThousandNodesThatMoveOnAtOnceDoNotGrowTheStack) {
    constexpr int chain = 10'000;
    GraphBuilder graph("Amber Gate0Rus0");
    graph.Step("I_AStartNode", 0, 1);
    for (int index = 1; index <= chain; ++index) {
        graph.Step("H_HEmptyNode", index, index + 1);
    }
    graph.Node("I_BEndNode", chain + 1);
    std::vector<std::unique_ptr<ChapterGraph>> graphs;
    graphs.push_back(graph.Build());

    StoryHarness story;
    story.OpenChapter(std::move(graphs));
    ASSERT_TRUE(RunToHomescreen(story));
    // Nodes 0 to 10,000 save themselves, which makes 10,001 entries. The end node, number 10,001,
    // does not, so the last entry equals chain.
    ASSERT_EQ(story.settings.written.size(), chain + 1u);
    EXPECT_EQ(story.settings.written.back(), chain);
}

TEST(ChapterDriverTest, ASeamWithoutANextGraphLeavesForHomeAndKeepsTheResumePoint) {
    std::vector<std::unique_ptr<ChapterGraph>> graphs;
    graphs.push_back(GraphBuilder("Amber Gate0Rus0")
                         .Step("I_AStartNode", 0, 1)
                         .Step("H_HEmptyNode", 1, 2)
                         .Node("I_DEndSubChapterNode", 2)
                         .Build());
    StoryHarness story;
    story.OpenChapter(std::move(graphs));
    ASSERT_TRUE(RunToHomescreen(story));

    // The seam node 2 saves nothing, so the resume point stays at node 1. The default of -1 keeps
    // a deleted key apart from a real node number.
    EXPECT_EQ(story.settings.GetInt("nodeAmber Gate", -1), 1);
    EXPECT_EQ(story.startup.CountLines("no next graph"), 1);
}

TEST(ChapterDriverTest, ClosingTheChapterEmptiesTheHub) {
    StoryHarness story;
    story.OpenChapter(FourGraphChapter());
    ASSERT_TRUE(RunToHomescreen(story));
    story.Advance(0.1);
    // Both the graph list and the event are static and outlive the chapter, so a graph or handler
    // left here would reach the next chapter opened.
    EXPECT_TRUE(NodeParser::content.subChapters.empty());
    EXPECT_EQ(I_DEndSubChapterNode::OnSubchapterEnd.HandlerCount(), 0);
}

} // namespace
} // namespace varmo::test

namespace varmo::test {
namespace {

// start 0 -> lines 1, 2, 3 (each waits for a tap) -> end 4.
std::vector<std::unique_ptr<ChapterGraph>> ThreeLineChapter() {
    const nlohmann::json line = {{"dialogLine", "Ночь была тихой."}};
    std::vector<std::unique_ptr<ChapterGraph>> graphs;
    graphs.push_back(GraphBuilder("Amber Gate0Rus0")
                         .Step("I_AStartNode", 0, 1)
                         .Step("A_DStorytellerNode", 1, 2, line)
                         .Step("A_DStorytellerNode", 2, 3, line)
                         .Step("A_DStorytellerNode", 3, 4, line)
                         .Node("I_BEndNode", 4)
                         .Build());
    return graphs;
}

NodeParser::Fields WithClickPause(float seconds) {
    NodeParser::Fields fields;
    fields.clickPause = seconds;
    return fields;
}

TEST(ChapterInputTest, ATapIsTakenOnlyAfterMoreThanTheClickPauseOfPlayTime) {
    StoryHarness story;
    story.OpenChapter(ThreeLineChapter(), WithClickPause(0.5f));
    story.Advance(0.1);
    ASSERT_EQ(story.settings.written, (std::vector<int>{0, 1}));

    struct Tap {
        double after;
        std::vector<int> trail;
    };
    // Play time between taps: 0.6 s, then 0.45 s (ignored), then 0.7 s since the one taken.
    for (const Tap& tap : {Tap{0.6, {0, 1, 2}}, Tap{0.4, {0, 1, 2}}, Tap{0.2, {0, 1, 2, 3}}}) {
        story.Advance(tap.after);
        story.Driver()->InputHandler();
        // This short step counts toward the next gap: 0.05 + 0.4 gives the ignored 0.45 s. The
        // ignored tap does not restart the pause, so the third tap comes 0.45 + 0.05 + 0.2 = 0.7 s
        // after the first.
        story.Advance(0.05);
        EXPECT_EQ(story.settings.written, tap.trail) << "tap after " << tap.after << " s";
    }
}

TEST(ChapterInputTest, BackFromTheFirstLineReplaysItWithoutStartingTheChapterAgain) {
    StoryHarness story;
    story.OpenChapter(ThreeLineChapter());
    story.Advance(0.5);
    story.Driver()->GoBackClick();
    story.Advance(0.5);

    // Node 1 is saved twice but node 0 only once: going back enters the line again and does not
    // pass through the start node.
    EXPECT_EQ(story.settings.written, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(story.settings.GetInt(PlayerPrefsHandler::STATISTICS_CHAPTERS_READ_INT), 1);
}

TEST(ChapterInputTest, BackAfterATapGoesToThePreviousLineAtOnce) {
    StoryHarness story;
    story.OpenChapter(ThreeLineChapter());
    story.Advance(1.0);
    story.Driver()->InputHandler();
    story.Driver()->GoBackClick();
    story.Advance(0.5);

    EXPECT_EQ(story.settings.written.back(), 1);
}

TEST(ChapterInputTest, ReadingTimeIsReportedEveryFiveMinutesOfThisVisitWhateverThePlayTime) {
    StoryHarness story;
    // Time stored by earlier visits must not count. If it did, 100 + 299 seconds would already be
    // past the five-minute mark and the first check would find a report.
    story.settings.SetInt("secondsAmber Gate", 100);
    story.startup.app.SetTargetFrameRate(10);
    story.OpenChapter(ThreeLineChapter());

    auto reportedTimes = [&] {
        std::vector<std::string> times;
        for (const auto& event : story.startup.productAnalytics.Events()) {
            for (const auto& [name, value] : event.parameters) {
                if (event.name == "chapter_reading" && name == "time") {
                    times.push_back(value);
                }
            }
        }
        return times;
    };
    story.Advance(299.0);
    EXPECT_TRUE(reportedTimes().empty());
    story.Advance(2.0);
    EXPECT_EQ(reportedTimes(), (std::vector<std::string>{"5"}));
    story.Advance(300.0);
    EXPECT_EQ(reportedTimes(), (std::vector<std::string>{"5", "10"}));
}

TEST(ChapterInputTest, NoNodeOfAClosedChapterHearsATap) {
    StoryHarness story;
    story.OpenChapter(ThreeLineChapter());
    story.Advance(0.5);
    // Confirms that the open line does listen, so that the zero after the scene change shows a
    // handler being removed.
    ASSERT_EQ(NodeParser::InputClicked.HandlerCount(), 1);

    story.startup.app.Scenes().Load(std::string(NetworkManager::HomescreenScene));
    story.Advance(0.1);
    EXPECT_EQ(NodeParser::InputClicked.HandlerCount(), 0);
    // Raises the event directly, past the driver. A node still listening would move on and add a 2
    // to the trail.
    NodeParser::InputClicked.Raise("exit");
    EXPECT_EQ(story.settings.written, (std::vector<int>{0, 1}));
}

} // namespace
} // namespace varmo::test
