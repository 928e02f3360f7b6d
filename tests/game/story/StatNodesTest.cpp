/*
 * Runs stat nodes in small graphs and judges them by where the story goes and what is stored. A
 * test fills the book's stat lists, loads a graph and enters node 5; the order matters, because
 * the node works on the lists as they are at that time. Ports lead to safe nodes numbered from 10,
 * so the stored resume point tells which port was taken. Change nodes are judged by the updated
 * list and by a tally string of "id:sum" pairs kept in the settings.
 */
#include "game/story/nodes/StatNodes.h"

#include "game/backend/NetworkManager.h"
#include "game/story/SpeechStage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;

constexpr int NodeIndex = 5;
// The safe nodes lead on to this node, which ends the graph.
constexpr int EndIndex = 99;

// A stage whose book has the given stat lists in its user record.
class StatStage : public test::SpeechStage {
public:
    // The key is followed directly by the book's name, as in "mc_statAmber Gate". A tally that was
    // never written reads as an empty string.
    std::string Tally(const std::string& key) const { return harness.settings.GetString(key + "Amber Gate"); }
};

// Node 5 of the kind, its ports leading to safe nodes 10, 11, ... in order.
test::GraphBuilder Branch(const std::string& type, const json& fields,
                          const std::vector<std::string>& ports) {
    // The place of a port in the list sets its node: with four ports, the last one leads to 13.
    return test::GraphBuilder::Branch("stats", type, NodeIndex, fields, ports, 10, EndIndex);
}

// Serves two kinds of node: statValue is the amount to add for a change node and the threshold for
// a check node. The name is the same for every id, so the id and the type pick the stat.
json Change(int statId, int value, const std::string& type = "Hero") {
    return {{"statId", statId}, {"statName", "courage"}, {"statValue", value}, {"statType", type}};
}

// An empty value is an option that couldn't be read. The winner is an index into values, and an
// empty winner means balanced.
struct CompareCase {
    std::string name;
    std::vector<std::optional<int>> values;
    std::optional<std::size_t> winner;
};

class CompareStatsWinnerTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareStatsWinnerTest, TheOnlyHighestWinsAndATieAtTheTopIsBalanced) {
    EXPECT_EQ(D_GCompareStatsNode::Winner(GetParam().values), GetParam().winner);
}

// A tie counts only at the final top: in {5, 5, 9} the 9 clears the earlier tie and index 2 wins,
// while {7, 7, 5} stays balanced. A lone -4 wins, so the search can't start from zero. Unreadable
// options keep their place, so in {none, 3, 1} the winner is index 1. The names become test names,
// which must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Values, CompareStatsWinnerTest,
    ::testing::Values(CompareCase{"HighestLast", {5, 5, 7}, 2},
                      CompareCase{"TieFirstAndLast", {7, 5, 7}, std::nullopt},
                      CompareCase{"TieOfTheLastTwo", {5, 7, 7}, std::nullopt},
                      CompareCase{"TieBeforeALowerOne", {7, 7, 5}, std::nullopt},
                      CompareCase{"TieClearedByAHigherOne", {5, 5, 9}, 2},
                      CompareCase{"SingleOption", {-4}, 0}, CompareCase{"NoOption", {}, std::nullopt},
                      CompareCase{"UnreadableOptionTakesNoPart", {std::nullopt, 3, 1}, 1},
                      CompareCase{"OnlyUnreadableOptions", {std::nullopt}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

// The options read 2 (Hero 0), 5 (Npc 0) and 8 (Hero 1). The last is highest, so "Values 2" is
// taken and leads to 12. The two options with id 0 differ only in type, which picks the list.
TEST(CompareStatsNodeTest, ComparesAcrossStatKindsAndLeavesByTheWinnersPort) {
    StatStage stage;
    stage.SetList("mcStats", {2, 8});
    stage.SetList("npcStats", {5});
    stage.Load(Branch("D_GCompareStatsNode",
                      {{"Values", json::array({{{"statId", 0}, {"statName", "a"}, {"statType", "Hero"}},
                                               {{"statId", 0}, {"statName", "b"}, {"statType", "Npc"}},
                                               {{"statId", 1}, {"statName", "c"}, {"statType", "Hero"}}})}},
                      {"Values 0", "Values 1", "Values 2", "balanced"}));
    stage.Enter(NodeIndex);
    EXPECT_EQ(stage.StoredNode(), 12);
}

// With no options "balanced" is the first port, so it leads to 10 here.
TEST(CompareStatsNodeTest, NoOptionsLeaveByBalanced) {
    StatStage stage;
    stage.Load(Branch("D_GCompareStatsNode", {{"Values", json::array()}}, {"balanced"}));
    stage.Enter(NodeIndex);
    EXPECT_EQ(stage.StoredNode(), 10);
}

// Stat 2 goes 4 + 1 + 3 = 8 and stat 0 goes 1 - 3 = -2, with no floor at zero. The tally holds the
// sums of the changes, not the values, and stat 2 keeps its first place when it changes again:
// "2:4|0:-3".
TEST(StatChangeNodeTest, ChangesAreUnboundedAndSummedPerStatInTheOrderFirstChanged) {
    StatStage stage;
    stage.SetList("mcStats", {1, 0, 4});
    test::GraphBuilder graph("stats");
    graph.Step("D_EStatChangeNode", NodeIndex, 6, Change(2, 1))
        .Step("D_EStatChangeNode", 6, 7, Change(0, -3))
        .Step("D_EStatChangeNode", 7, 8, Change(2, 3))
        .Step("H_ASafeNode", 8, EndIndex)
        .Node("I_DEndSubChapterNode", EndIndex);
    stage.Load(graph);
    stage.Enter(NodeIndex);
    // The branch tests read the result right after Enter; a chain of steps is given half a second
    // to reach its safe node first.
    stage.RunSeconds(0.5);

    EXPECT_EQ(stage.StoredNode(), 8);
    EXPECT_EQ(stage.List("mcStats"), (std::vector<int>{-2, 0, 8}));
    EXPECT_EQ(stage.Tally("mc_stat"), "2:4|0:-3");
}

TEST(StatChangeNodeTest, WritesTheListAndTallyOfItsKind) {
    StatStage stage;
    stage.SetList("cnpcStats", {0, 0});
    stage.Load(test::GraphBuilder("stats")
                   .Step("D_EStatChangeNode", NodeIndex, 8, Change(1, 2, "Cnpc"))
                   .Step("H_ASafeNode", 8, EndIndex)
                   .Node("I_DEndSubChapterNode", EndIndex));
    stage.Enter(NodeIndex);
    stage.RunSeconds(0.5);
    EXPECT_EQ(stage.List("cnpcStats"), (std::vector<int>{0, 2}));
    EXPECT_EQ(stage.Tally("cnpc_stat"), "1:2");
    EXPECT_EQ(stage.Tally("mc_stat"), "");
}

// Id 3 doesn't fit a list of one. The list isn't grown, no tally pair is written, and the story
// still reaches node 8.
TEST(StatChangeNodeTest, AStatOutsideTheListChangesNothingAndTheStoryGoesOn) {
    StatStage stage;
    stage.SetList("mcStats", {1});
    stage.Load(test::GraphBuilder("stats")
                   .Step("D_EStatChangeNode", NodeIndex, 8, Change(3, 2))
                   .Step("H_ASafeNode", 8, EndIndex)
                   .Node("I_DEndSubChapterNode", EndIndex));
    stage.Enter(NodeIndex);
    stage.RunSeconds(0.5);
    EXPECT_EQ(stage.StoredNode(), 8);
    EXPECT_EQ(stage.List("mcStats"), std::vector<int>{1});
    EXPECT_EQ(stage.Tally("mc_stat"), "");
}

// "x:3" has no numeric id and "4" has no colon, so both go, while 1:2 becomes 1:7. An empty tally
// gives a single pair with no separator.
TEST(StatChangeNodeTest, TallyPairsThatDoNotReadAreDropped) {
    EXPECT_EQ(D_EStatChangeNode::AddToTally("1:2|x:3|4", 1, 5), "1:7");
    EXPECT_EQ(D_EStatChangeNode::AddToTally("", 3, -1), "3:-1");
}

struct CheckCase {
    std::string name;
    std::string type;
    int value;
    int expectedNode;
};

// The threshold is 5 in each case, and the ports "more", "less" and "equal" lead to 10, 11 and 12.
class StatCheckNodeTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(StatCheckNodeTest, LeavesByHowTheStatComparesWithTheThreshold) {
    StatStage stage;
    const std::string list = GetParam().type == "Hero"  ? "mcStats"
                             : GetParam().type == "Npc" ? "npcStats"
                                                        : "cnpcStats";
    // The tested stat sits at index 1 behind a zero, so a node reading index 0 would see 0 and
    // fail the above and equal cases.
    stage.SetList(list, {0, GetParam().value});
    stage.Load(Branch("D_FStatCheckNode", Change(1, 5, GetParam().type), {"more", "less", "equal"}));
    stage.Enter(NodeIndex);
    EXPECT_EQ(stage.StoredNode(), GetParam().expectedNode);
}

INSTANTIATE_TEST_SUITE_P(Values, StatCheckNodeTest,
                         ::testing::Values(CheckCase{"HeroAbove", "Hero", 6, 10},
                                           CheckCase{"HeroBelow", "Hero", 4, 11},
                                           CheckCase{"HeroEqual", "Hero", 5, 12},
                                           CheckCase{"NpcBelowZero", "Npc", -1, 11},
                                           CheckCase{"CnpcAbove", "Cnpc", 9, 10}),
                         [](const auto& info) { return info.param.name; });

// Unlike a change, a check on a missing stat still gives a result: it reads 0, equals the
// threshold 0 and leaves by "equal" to 12.
TEST(StatCheckNodeTest, AStatOutsideTheListReadsAsZero) {
    StatStage stage;
    stage.SetList("mcStats", {9});
    stage.Load(Branch("D_FStatCheckNode", Change(4, 0), {"more", "less", "equal"}));
    stage.Enter(NodeIndex);
    EXPECT_EQ(stage.StoredNode(), 12);
}

} // namespace
} // namespace varmo
