/*
 * Runs branch nodes in small graphs and checks which exit the story takes. BranchGraph leads every
 * port of branch 5 to a safe node of its own, so the resume point stored after entering tells
 * which port was used. Each table row gets a fresh stage, sets up the state its node reads, loads
 * the graph, enters it and compares the resume point with the expected node; most tests also
 * compare the node_path event. The trigger set test puts a set node before the branch, to show
 * that the story waits for the write.
 */
#include "game/story/nodes/BranchNodes.h"

#include "engine/core/GameObject.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/stage/LookContent.h"
#include "game/stage/PlayerController.h"
#include "game/story/AnswerStage.h"
#include "game/story/NodeParser.h"
#include "tests/game/support/GraphBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;
using test::GraphBuilder;
using Events = std::vector<std::vector<std::string>>;

constexpr int BranchIndex = 5;
// Port i of the branch leads to the safe node SafeBase + i, "defaultExit" to DefaultIndex.
constexpr int SafeBase = 10;
// Ten above SafeBase, which limits a branch to ten ports: port 9 leads to 19, and a port 10 would
// share the number 20.
constexpr int DefaultIndex = 20;
constexpr int EndIndex = 99;
// The entry holds the trigger values parted by bars, and the position is the trigger id: in
// "0|1|0" trigger 1 has the value 1.
constexpr const char* TriggerKey = "Amber Gatetrigger";

// A start, the branch 5 with its ports and a safe node behind each, all ending the sub-chapter; "defaultExit"
// leads to its own safe node when the kind has one.
json BranchGraph(const std::string& type, const json& fields, const std::vector<std::string>& ports,
                 bool defaultExit = true) {
    GraphBuilder graph("Amber Gate0Rus0");
    graph.Step("I_AStartNode", 0, BranchIndex);
    GraphBuilder::Ports links;
    for (std::size_t port = 0; port < ports.size(); ++port) {
        // The order of the ports sets the node numbers: with "free", "crystal" and "money" they
        // lead to 10, 11 and 12.
        links[ports[port]] = {SafeBase + static_cast<int>(port)};
        graph.Step("H_ASafeNode", SafeBase + static_cast<int>(port), EndIndex);
    }
    if (defaultExit) {
        links["defaultExit"] = {DefaultIndex};
    }
    graph.Node(type, BranchIndex, links, fields);
    // Added in either case; without a default exit no link leads to it.
    graph.Step("H_ASafeNode", DefaultIndex, EndIndex);
    graph.Node("I_DEndSubChapterNode", EndIndex);
    // Parsed back from text so that SetThenBranchGraph can add a node before the graph is loaded.
    return json::parse(graph.Json());
}

// A count of 2 gives "Values 0" and "Values 1", the names that the trigger branch also reports in
// its node_path event.
std::vector<std::string> ValuesPorts(std::size_t count) {
    std::vector<std::string> ports;
    for (std::size_t port = 0; port < count; ++port) {
        ports.push_back("Values " + std::to_string(port));
    }
    return ports;
}

// The node the branch led to: SafeBase + i for port i, DefaultIndex for "defaultExit".
int Reached(const test::AnswerStage& stage) {
    return stage.StoredNode();
}

struct TriggerGetCase {
    const char* what;
    std::vector<int> values;
    int triggerId;
    int reached;
};

// Trigger 1 holds 1, so against the values 0, 1, 1 the search passes index 0 and stops at index 1,
// reaching 11 and not 12. An id outside the list, 3 or -1, leads to the default exit and is no
// error.
TEST(TriggerBranchTest, LeavesByTheFirstValueEqualToTheTrigger) {
    const std::vector<TriggerGetCase> cases{
        {"the first of two equal values", {0, 1, 1}, 1, SafeBase + 1},
        {"no value equal", {3, 4}, 1, DefaultIndex},
        {"no values at all", {}, 1, DefaultIndex},
        {"a trigger beyond the list", {0}, 3, DefaultIndex},
        {"a negative trigger id", {0}, -1, DefaultIndex},
    };
    for (const TriggerGetCase& branch : cases) {
        SCOPED_TRACE(branch.what);
        // A new stage for each case, so that the resume point and the events of the case before do
        // not count in this one.
        test::AnswerStage stage;
        stage.SetEntry(TriggerKey, "0|1|0");
        stage.LoadGraph(BranchGraph("D_BTriggerGetNode",
                                    {{"Values", branch.values}, {"triggerId", branch.triggerId}},
                                    ValuesPorts(branch.values.size())));
        stage.Enter(BranchIndex);
        EXPECT_EQ(Reached(stage), branch.reached);
        // The default exit reports nothing. Any other exit reports the branch and the port name,
        // so reaching 11 expects {"5", "Values 1"}.
        const Events sent = branch.reached == DefaultIndex
                                ? Events{}
                                : Events{{std::to_string(BranchIndex),
                                          "Values " + std::to_string(branch.reached - SafeBase)}};
        EXPECT_EQ(stage.Sent("node_path"), sent);
    }
}

json Fork(const std::vector<std::pair<int, int>>& conditions) {
    // Starting from an array keeps a fork without conditions an empty list; a default json value
    // would be null.
    json fork = json::array();
    for (const auto& [id, value] : conditions) {
        fork.push_back(
            {{"idTrigger", id}, {"nameTrigger", "t" + std::to_string(id)}, {"valueTrigger", value}});
    }
    return {{"fork", fork}};
}

struct ForkCase {
    const char* what;
    // The outer list holds the forks, the next one the conditions of a fork, and each pair is a
    // trigger id and the value it must have.
    std::vector<std::vector<std::pair<int, int>>> forks;
    int reached;
};

// In the second case fork 0 wants trigger 0 to be 0 and fails, while fork 1 wants trigger 0 to be
// 1 and trigger 2 to be 2; both hold, so the story reaches 11. A fork without conditions has
// nothing that can fail, so it is taken at once.
TEST(ComplexTriggerBranchTest, LeavesByTheFirstForkWhoseEveryConditionHolds) {
    // The triggers are 1, 0, 2.
    const std::vector<ForkCase> cases{
        {"a first fork without conditions", {{}, {{0, 1}}}, SafeBase},
        {"the second fork holds in full", {{{0, 0}}, {{0, 1}, {2, 2}}}, SafeBase + 1},
        {"a fork holding in part only", {{{0, 1}, {1, 1}}}, DefaultIndex},
        {"no forks", {}, DefaultIndex},
        {"a condition on a trigger beyond the list", {{{0, 1}}, {{7, 0}}}, DefaultIndex},
    };
    for (const ForkCase& branch : cases) {
        SCOPED_TRACE(branch.what);
        test::AnswerStage stage;
        stage.SetEntry(TriggerKey, "1|0|2");
        json forks = json::array();
        for (const auto& fork : branch.forks) {
            forks.push_back(Fork(fork));
        }
        stage.LoadGraph(
            BranchGraph("D_CComplexTriggerGet", {{"Values", forks}}, ValuesPorts(branch.forks.size())));
        stage.Enter(BranchIndex);
        EXPECT_EQ(Reached(stage), branch.reached);
        // Unlike the plain trigger branch, this kind reports no path, whichever exit it takes.
        EXPECT_TRUE(stage.Sent("node_path").empty());
    }
}

// The set node 4 leads to the branch 5 on the same trigger, whose only value is 7.
json SetThenBranchGraph(int triggerId) {
    json graph =
        BranchGraph("D_BTriggerGetNode", {{"Values", {7}}, {"triggerId", triggerId}}, ValuesPorts(1));
    // Written in the form of the graph file: "exit" holds a list of targets, here one object that
    // names the branch and its entry port. The start node still leads straight to 5, so the test
    // has to enter at 4.
    graph["nodes"].push_back({{"type", "D_ATriggerSetNode"},
                              {"index", 4},
                              {"fields", {{"triggerId", triggerId}, {"triggerValue", 7}}},
                              {"ports", {{"exit", {{{"node", BranchIndex}, {"port", "entry"}}}}}}});
    return graph;
}

// How the write made by the set node ends: at once, only when the test releases it, or with an
// error.
enum class Write { Lands, Held, Fails };

struct TriggerSetCase {
    const char* what;
    int triggerId;
    Write write;
    std::string stored;
    int reached;
};

// The branch lists only the value 7, so it reaches 10 only if it sees the new value. A set node
// that moved on too early would let the branch read the old 0 and leave for 20.
TEST(TriggerSetTest, ABranchRightAfterTheSetTakesTheWayOfTheNewValue) {
    const std::vector<TriggerSetCase> cases{
        {"the write lands", 1, Write::Lands, "0|7|0", SafeBase},
        {"the set waits for a slow write", 1, Write::Held, "0|7|0", SafeBase},
        {"a failed write changes nothing and the story goes on", 1, Write::Fails, "0|0|0", DefaultIndex},
        {"a trigger beyond the list is not written", 3, Write::Lands, "0|0|0", DefaultIndex},
    };
    for (const TriggerSetCase& set : cases) {
        SCOPED_TRACE(set.what);
        test::AnswerStage stage;
        stage.SetEntry(TriggerKey, "0|0|0");
        stage.LoadGraph(SetThenBranchGraph(set.triggerId));
        // The rule is added only after SetEntry, whose own awaited write would otherwise be held
        // or failed as well.
        if (set.write == Write::Held) {
            stage.harness.faults->Hold({});
        } else if (set.write == Write::Fails) {
            stage.harness.faults->Fail({});
        }
        stage.Enter(4);
        stage.RunSeconds(0.1);
        if (set.write == Write::Held) {
            EXPECT_EQ(stage.StoredNode(), 4) << "moved on before the write landed";
            // The rule goes before the release, so that later writes are not held in their turn.
            // The time run afterwards lets the set node finish and the branch follow.
            stage.harness.faults->ClearRules();
            stage.harness.faults->ReleaseAll();
            stage.RunSeconds(0.1);
        }
        EXPECT_EQ(stage.Entry(TriggerKey), set.stored);
        EXPECT_EQ(Reached(stage), set.reached);
    }
}

struct OutfitCase {
    const char* what;
    std::string itemType;
    std::optional<Currency> worn; // none: nothing in the slot
    std::string port;
};

// This kind of node has no default exit: the currency itself names the port, and an empty event
// dress slot counts as "free".
TEST(OutfitBranchTest, LeavesByTheCurrencyOfTheLookWornInTheSlot) {
    const std::vector<OutfitCase> cases{
        {"a crystal dress", "Dress", Currency::Crystal, "crystal"},
        {"a money hairstyle", "Hair", Currency::Money, "money"},
        {"a free accessory", "Accessory", Currency::Free, "free"},
        {"a crystal event dress", "EventDress", Currency::Crystal, "crystal"},
        {"no event dress put on yet", "EventDress", std::nullopt, "free"},
    };
    const std::vector<std::string> ports{"free", "crystal", "money"};
    for (const OutfitCase& outfit : cases) {
        SCOPED_TRACE(outfit.what);
        test::AnswerStage stage;
        // The player is made directly, without ShowStage, because the test needs only the slots
        // and not the pictures. It is published in sceneData for the node to find.
        PlayerController& player = PlayerController::Create(engine::GameObject::Create("Stage"));
        NodeParser::sceneData.player = player;
        if (outfit.worn) {
            DressEntry dress = test::Dress(0, "");
            HairstyleEntry hair = test::Hair(0, "");
            AccessoryEntry accessory = test::Accessory(0, "", "eyes", SortingOrderEnum::FrontLayer);
            // All three items get the currency, but only the one that belongs to the tested slot
            // is put on below.
            dress.currency = hair.currency = accessory.currency = *outfit.worn;
            // Every other slot wears the other kind of item, so a check of the wrong slot shows.
            DressEntry other = test::Dress(1, "");
            // This differs from the worn currency in every case. With a crystal dress the event
            // dress is free, so a node that read the wrong slot would reach 10 and not 11.
            other.currency = *outfit.worn == Currency::Free ? Currency::Money : Currency::Free;
            player.SetDressData(outfit.itemType == "Dress" ? dress : other);
            player.SetEventDressData(outfit.itemType == "EventDress" ? dress : other);
            if (outfit.itemType == "Hair") {
                player.SetHairData(hair);
            }
            if (outfit.itemType == "Accessory") {
                player.SetAccessoryData(accessory);
            }
        }
        stage.LoadGraph(BranchGraph("D_DOutfitCheckNode", {{"itemType", outfit.itemType}}, ports, false));
        stage.Enter(BranchIndex);
        // Turns the port name into its index, so "crystal" gives 1 and node 11. A name missing
        // from the list would give 3, and the graph has no node 13.
        const auto port = std::find(ports.begin(), ports.end(), outfit.port) - ports.begin();
        EXPECT_EQ(Reached(stage), SafeBase + static_cast<int>(port));
        // The extra parentheses keep the macro from splitting its argument at the comma inside the
        // braces.
        EXPECT_EQ(stage.Sent("node_path"), (Events{{std::to_string(BranchIndex), outfit.port}}));
    }
}

struct LanguageCase {
    const char* what;
    std::optional<std::string> stored;
    int reached;
};

TEST(LanguageBranchTest, LeavesByTheFirstCodeEqualToTheStoredLanguage) {
    const std::vector<LanguageCase> cases{
        {"the stored language", "Rus", SafeBase},
        {"no stored language reads as English", std::nullopt, SafeBase + 1},
        {"the comparison heeds case", "eng", DefaultIndex},
        {"a language the node does not list", "Esp", DefaultIndex},
    };
    for (const LanguageCase& language : cases) {
        SCOPED_TRACE(language.what);
        test::AnswerStage stage;
        if (language.stored) {
            PlayerPrefsHandler::Store().SetString(PlayerPrefsHandler::LANGUAGE_STR, *language.stored);
        } else {
            // Deleting the key makes sure that a language saved during the boot does not stand in
            // for the missing one.
            PlayerPrefsHandler::Store().DeleteKey(PlayerPrefsHandler::LANGUAGE_STR);
        }
        stage.LoadGraph(BranchGraph("H_JLanguageShowNode", {{"Values", {"Rus", "Eng"}}}, ValuesPorts(2)));
        stage.Enter(BranchIndex);
        EXPECT_EQ(Reached(stage), language.reached);
        // Here the event carries the bare index, "0" for Rus and "1" for Eng, and not a port name
        // such as "Values 0".
        const Events sent =
            language.reached == DefaultIndex
                ? Events{}
                : Events{{std::to_string(BranchIndex), std::to_string(language.reached - SafeBase)}};
        EXPECT_EQ(stage.Sent("node_path"), sent);
    }
}

} // namespace
} // namespace varmo
