/*
 * Runs the item and knowledge nodes inside a small graph and checks which node the story reaches,
 * what the saved lists hold and which pop-up is open. InventoryStage fills the static scene and
 * content data of NodeParser, Branch puts the node under test at index 5, and Enter starts it. The
 * port a node left by is read from StoredNode, since each port leads to a different safe node.
 * Nodes with a pop-up stay at index 5 until the pop-up is clicked or its static event is raised.
 */
#include "game/story/nodes/InventoryNodes.h"

#include "engine/core/GameObject.h"
#include "game/backend/NetworkManager.h"
#include "game/story/NodeParser.h"
#include "game/story/SpeechStage.h"
#include "game/story/popup/ItemGivingPopUp.h"
#include "game/story/popup/ItemShowPopUp.h"
#include "game/story/popup/KnowledgeShowPopUp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;

// The end lies far from the targets that start at 10, so a stored index tells clearly where the
// story stopped.
constexpr int NodeIndex = 5;
constexpr int EndIndex = 99;

// A stage with the chapter's three pop-ups and a few inventory, item-show and knowledge rows.
class InventoryStage : public test::SpeechStage {
public:
    // Writes to static data shared by the nodes, so a test keeps one stage alive at a time. The
    // pop-ups need the canvas, which the base class has made by now.
    InventoryStage() {
        NodeParser::sceneData.itemGivingPopUp = ItemGivingPopUp::Create(*canvas, nullptr);
        NodeParser::sceneData.itemShowPopUp = ItemShowPopUp::Create(*canvas);
        NodeParser::sceneData.knowledgeShowPopUp = KnowledgeShowPopUp::Create(*canvas);
        // Each id equals the row's place in its list, which the tests rely on when they address
        // items by id.
        for (int id = 0; id < 3; ++id) {
            InventoryItem item;
            item.id = id;
            item.name = "item" + std::to_string(id);
            item.visualName = "Item " + std::to_string(id);
            NodeParser::content.inventoryData.push_back(item);
            ItemShowItem shown;
            shown.id = id;
            shown.visualName = item.visualName;
            NodeParser::content.itemShowData.push_back(shown);
        }
        KnowledgeEntryItem entry;
        entry.visualName = "The gate";
        // Two additional entries make 0 and 1 the valid entry ids, and with the main entry the
        // saved flags take three bits.
        entry.additionalEntries.resize(2);
        NodeParser::content.knowledgeData.push_back(entry);
    }
    // The events are static and outlive the stage; a handler left on them could be called by a
    // raise in a later test.
    ~InventoryStage() {
        ItemGivingPopUp::OnItemGot.Clear();
        ItemShowPopUp::OnItemShownClicked.Clear();
        KnowledgeShowPopUp::OnKnowledgeClicked.Clear();
    }

    bool GameUIShown() const { return NodeParser::sceneData.gameUI->activeSelf(); }
};

// Node 5 of the kind, its ports leading to safe nodes 10, 11, ... in order.
test::GraphBuilder Branch(const std::string& type, const json& fields,
                          const std::vector<std::string>& ports) {
    return test::GraphBuilder::Branch("items", type, NodeIndex, fields, ports, 10, EndIndex);
}

// The place of an offer matters, not its item id: a node leaves by "itemsGot 1" for the second
// offer, even when that offer is item 2.
json Offers(const std::vector<std::pair<int, int>>& offers) {
    json items = json::array();
    for (const auto& [id, quantity] : offers) {
        items.push_back({{"itemId", id}, {"itemName", "item"}, {"quantity", quantity}});
    }
    return {{"itemsGot", items}};
}

// The ports are given as positive, negative, so an expectedNode of 10 means enough was carried and
// 11 means too few.
struct ItemCheckCase {
    std::string name;
    int count;
    int quantity;
    int expectedNode;
};

class ItemCheckNodeTest : public ::testing::TestWithParam<ItemCheckCase> {};

TEST_P(ItemCheckNodeTest, LeavesPositiveWhenEnoughIsCarried) {
    InventoryStage stage;
    // The list is indexed by item id, so the count belongs to item 1. Item 0 has none, which would
    // expose a read from the wrong place in the rows that need items.
    stage.SetList("inventory", {0, GetParam().count});
    stage.Load(Branch("D_JItemCheckNode",
                      {{"itemId", 1}, {"itemName", "key"}, {"quantity", GetParam().quantity}},
                      {"positive", "negative"}));
    stage.Enter(NodeIndex);
    EXPECT_EQ(stage.StoredNode(), GetParam().expectedNode);
}

// Holding exactly the needed quantity is enough (2 of 2), and needing none succeeds with none (0
// of 0).
INSTANTIATE_TEST_SUITE_P(Values, ItemCheckNodeTest,
                         ::testing::Values(ItemCheckCase{"Enough", 2, 2, 10}, ItemCheckCase{"More", 3, 1, 10},
                                           ItemCheckCase{"TooFew", 1, 2, 11},
                                           ItemCheckCase{"NoneNeedsNone", 0, 0, 10}),
                         [](const auto& info) { return info.param.name; });

TEST(ItemCheckNodeTest, AnItemOutsideTheInventoryCountsAsNone) {
    InventoryStage stage;
    // The list has one element, so id 7 lies past its end. It is read as a count of 0, which is
    // below 1, and the node leaves by the negative port.
    stage.SetList("inventory", {4});
    stage.Load(Branch("D_JItemCheckNode", {{"itemId", 7}, {"itemName", "key"}, {"quantity", 1}},
                      {"positive", "negative"}));
    stage.Enter(NodeIndex);
    EXPECT_EQ(stage.StoredNode(), 11);
}

TEST(ItemTakeNodeTest, TakesTheCountNeverBelowZero) {
    InventoryStage stage;
    stage.SetList("inventory", {5, 2});
    // Two take nodes run in a row: item 0 goes from 5 to 3, while item 1 has 2 and loses 3, which
    // stops at 0 and not at -1. The story then rests on safe node 8.
    stage.Load(
        test::GraphBuilder("items")
            .Step("D_IItemTakeNode", NodeIndex, 6, {{"itemId", 0}, {"itemName", "a"}, {"itemValue", 2}})
            .Step("D_IItemTakeNode", 6, 8, {{"itemId", 1}, {"itemName", "b"}, {"itemValue", 3}})
            .Step("H_ASafeNode", 8, EndIndex)
            .Node("I_DEndSubChapterNode", EndIndex));
    stage.Enter(NodeIndex);
    stage.RunSeconds(0.5);
    EXPECT_EQ(stage.StoredNode(), 8);
    EXPECT_EQ(stage.List("inventory"), (std::vector<int>{3, 0}));
}

struct KnowledgeCase {
    std::string name;
    int stored;
    bool openEntry;
    std::vector<int> entryIds;
    int expected;
};

class KnowledgeFlagsTest : public ::testing::TestWithParam<KnowledgeCase> {};

// The main entry is the highest bit and the additional entries follow downwards. With two of them
// the main entry is 4, entry 0 is 2 and entry 1 is 1, so opening the main entry and entry 1 gives
// 4 + 1 = 5.
TEST_P(KnowledgeFlagsTest, OpensTheGivenPartsAndKeepsTheOpenOnes) {
    InventoryStage stage;
    // The graph is loaded only to have a node to pass as the last argument; it is not entered
    // here.
    stage.Load(Branch("D_LKnowledgeGiveNode", {{"knowledgeId", 0}}, {"exit"}));
    const BaseNode& node = *NodeParser::content.subChapters.front()->FindByIndex(NodeIndex);
    EXPECT_EQ(D_LKnowledgeGiveNode::OpenParts(GetParam().stored, 2, GetParam().openEntry, GetParam().entryIds,
                                              node),
              GetParam().expected);
}

// New bits are added to the stored ones and none is taken away: 4 with entries 0 and 1 becomes 7,
// and 7 with nothing to open stays 7. Entry ids 2 and -1 fall outside 0 to 1 and add nothing.
INSTANTIATE_TEST_SUITE_P(Values, KnowledgeFlagsTest,
                         ::testing::Values(KnowledgeCase{"MainAndSecondOfTwo", 0, true, {1}, 5},
                                           KnowledgeCase{"MainOnly", 0, true, {}, 4},
                                           KnowledgeCase{"FirstAdditionalOnly", 0, false, {0}, 2},
                                           KnowledgeCase{"NeverClears", 7, false, {}, 7},
                                           KnowledgeCase{"AddsToOpenParts", 4, false, {0, 1}, 7},
                                           KnowledgeCase{"IdOutsideTheEntryIsSkipped", 0, false, {2, -1}, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(KnowledgeNodeTest, WritesTheFlagsAndShowsTheEntryUntilItIsClosed) {
    InventoryStage stage;
    stage.SetList("knowledge", {0});
    stage.Load(Branch("D_LKnowledgeGiveNode",
                      {{"knowledgeId", 0},
                       {"knowledgeName", "gate"},
                       {"showPopUp", true},
                       {"openEntry", true},
                       {"entryIds", {1}}},
                      {"exit"}));
    stage.Enter(NodeIndex);
    stage.RunSeconds(0.5);

    // The flags are saved while the pop-up is still open, not when it closes. This 5 is the bits 4
    // and 1, unrelated to node index 5 in the next check.
    EXPECT_EQ(stage.List("knowledge"), std::vector<int>{5});
    EXPECT_EQ(stage.StoredNode(), NodeIndex);
    EXPECT_TRUE(NodeParser::sceneData.knowledgeShowPopUp->gameObject().activeSelf());
    EXPECT_FALSE(stage.GameUIShown());

    // No frame runs after the click, so moving on, hiding the pop-up and bringing back the game
    // interface must all happen within this call.
    NodeParser::sceneData.knowledgeShowPopUp->OnClick();
    EXPECT_EQ(stage.StoredNode(), 10);
    EXPECT_FALSE(NodeParser::sceneData.knowledgeShowPopUp->gameObject().activeSelf());
    EXPECT_TRUE(stage.GameUIShown());
}

TEST(KnowledgeNodeTest, WithoutThePopUpMovesOnWithoutTouchingTheInterface) {
    InventoryStage stage;
    // Entry 0 is already open as bit 2; opening the main entry adds 4, giving 6.
    stage.SetList("knowledge", {2});
    stage.Load(
        Branch("D_LKnowledgeGiveNode",
               {{"knowledgeId", 0}, {"showPopUp", false}, {"openEntry", true}, {"entryIds", json::array()}},
               {"exit"}));
    stage.Enter(NodeIndex);
    stage.RunSeconds(0.5);
    EXPECT_EQ(stage.List("knowledge"), std::vector<int>{6});
    EXPECT_EQ(stage.StoredNode(), 10);
    EXPECT_TRUE(stage.GameUIShown());
    EXPECT_FALSE(NodeParser::sceneData.knowledgeShowPopUp->gameObject().activeSelf());
}

TEST(ItemShowNodeTest, ShowsTheItemAndMovesOnWhenClosed) {
    InventoryStage stage;
    stage.Load(Branch("D_KItemShowNode", {{"itemId", 2}, {"itemName", "map"}}, {"exit"}));
    stage.Enter(NodeIndex);
    EXPECT_TRUE(NodeParser::sceneData.itemShowPopUp->gameObject().activeSelf());
    EXPECT_FALSE(stage.GameUIShown());
    NodeParser::sceneData.itemShowPopUp->OnClick();
    EXPECT_EQ(stage.StoredNode(), 10);
    EXPECT_TRUE(stage.GameUIShown());
}

TEST(ItemGiveNodeTest, LeavesByThePortOfTheItemTakenAndIgnoresPortsItDoesNotOffer) {
    InventoryStage stage;
    stage.Load(Branch("D_HItemGiveNode", Offers({{0, 1}, {2, 3}}), {"itemsGot 0", "itemsGot 1"}));
    stage.Enter(NodeIndex);
    EXPECT_TRUE(NodeParser::sceneData.itemGivingPopUp->gameObject().activeSelf());
    EXPECT_EQ(NodeParser::sceneData.itemGivingPopUp->OfferCount(), 2u);

    // An unknown port name must leave the node waiting and still subscribed, or the valid raise
    // after it would not reach it. Port 1 then leads to 10 + 1 = 11.
    ItemGivingPopUp::OnItemGot.Raise("itemsGot 4");
    EXPECT_EQ(stage.StoredNode(), NodeIndex);
    ItemGivingPopUp::OnItemGot.Raise("itemsGot 1");
    EXPECT_EQ(stage.StoredNode(), 11);
}

// The chapter closes while a pop-up node waits: its handler is let go, so a later raise moves nothing.
class ClosingWhileWaitingTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ClosingWhileWaitingTest, ALaterRaiseMovesNothing) {
    InventoryStage stage;
    stage.SetList("knowledge", {0});
    const std::string kind = GetParam();
    if (kind == "Give") {
        stage.Load(Branch("D_HItemGiveNode", Offers({{0, 1}}), {"itemsGot 0"}));
    } else if (kind == "Show") {
        stage.Load(Branch("D_KItemShowNode", {{"itemId", 0}}, {"exit"}));
    } else {
        stage.Load(Branch("D_LKnowledgeGiveNode", {{"knowledgeId", 0}, {"showPopUp", true}}, {"exit"}));
    }
    BaseNode& node = stage.Enter(NodeIndex);
    stage.RunSeconds(0.5);
    // Without this check the test would also pass for a node that had never begun to wait.
    ASSERT_TRUE(node.IsWaiting());

    node.DisableActions();
    EXPECT_FALSE(node.IsWaiting());
    // The three events are raised whatever the kind of node, so the node must have let go of its
    // own handler and no other event may move the story.
    ItemGivingPopUp::OnItemGot.Raise("itemsGot 0");
    ItemShowPopUp::OnItemShownClicked.Raise();
    KnowledgeShowPopUp::OnKnowledgeClicked.Raise();
    EXPECT_EQ(stage.StoredNode(), NodeIndex);
}

INSTANTIATE_TEST_SUITE_P(PopUpNodes, ClosingWhileWaitingTest, ::testing::Values("Give", "Show", "Knowledge"));

} // namespace
} // namespace varmo
