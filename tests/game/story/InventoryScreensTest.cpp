/*
 * Checks the inventory screen of a book: which tabs it offers, which one opens first and what
 * cards each page builds from the saved lists. ScreenStage builds the screen on the stage's canvas
 * and lets a test change the book and the chapter. The tests set the book's types before
 * SetInternalData, which applies them to the tabs, and save the lists before Open, since a page
 * builds its cards when it is shown. The rules for tabs, knowledge parts, stat order and listed
 * characters are also called directly, with plain values.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/scenes/InventoryTemplates.h"
#include "game/story/NodeParser.h"
#include "game/story/SpeechStage.h"
#include "game/story/inventory/AdditionalEntryPrefab.h"
#include "game/story/inventory/InventoryFullPanel.h"
#include "game/story/inventory/InventoryItemPanelView.h"
#include "game/story/inventory/InventoryViewUI.h"
#include "game/story/inventory/ItemInfoCard.h"
#include "game/story/inventory/KnowledgeInfoCard.h"
#include "game/story/inventory/KnowledgePanelView.h"
#include "game/story/inventory/RelationPanelView.h"
#include "game/story/inventory/StatInfoCard.h"
#include "game/story/inventory/StatPanelView.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varmo {
namespace {

using Tabs = std::array<bool, InventoryViewUI::TabCount>;

// The inventory screen of the "Story" scene over the current book "Amber Gate", with the book's inventory
// and stats types set by the test and a few chapter rows.
class ScreenStage : public test::SpeechStage {
public:
    // The item ids equal their places in the content list, and the saved inventory list is indexed
    // the same way.
    ScreenStage() {
        view = InventoryTemplates::Build(*canvas, *canvas, {});
        for (int id = 0; id < 3; ++id) {
            InventoryItem item;
            item.id = id;
            item.visualName = "Item " + std::to_string(id);
            NodeParser::content.inventoryData.push_back(item);
        }
    }

    void SetTypes(BookInventoryTypeEnum inventory, BookStatsTypeEnum stats) {
        // Edits a copy and hands it back as the current book. The tabs follow only once
        // SetInternalData has run, so the tests call this first.
        Book book = *harness.Manager().GetCurrentBook();
        book.bookInventoryType = inventory;
        book.bookStatsType = stats;
        harness.Manager().SetCurrentBook(book);
    }
    // The key is the book's name followed directly by "chapter". The write is asynchronous and is
    // awaited, so that what reads the chapter next finds the new value.
    void SetChapter(int chapter) {
        auto write = harness.Manager().SetDatabaseEntryAsync("Amber Gatechapter", chapter);
        harness.Await(write);
    }
    engine::GameObject& Screen() { return view->gameObject(); }
    // The path must name an existing object, because the result is dereferenced at once.
    engine::GameObject& Object(const std::string& path) { return *Screen().Find(path); }
    // Opens the screen on a tab, as the reader does with the chapter button and a tab.
    void Open(int tab) {
        // The screen is made active before the tab is chosen, and one frame passes before the test
        // looks at the page.
        Screen().SetActive(true);
        view->ChangeCategory(tab);
        harness.app.RunFrames(1);
    }
    template <class Page> Page& PageOf(const std::string& name) {
        return *Object("Pages/" + name).GetComponent<Page>();
    }

    engine::Ref<InventoryViewUI> view;
};

// The flags in shown follow the tab order Items, Knowledge, Stats, Relations, and afterClosing is
// an index in that same order.
struct TabCase {
    std::string name;
    BookInventoryTypeEnum inventory;
    BookStatsTypeEnum stats;
    Tabs shown;
    int afterClosing;
};

class InventoryTabsTest : public ::testing::TestWithParam<TabCase> {};

TEST_P(InventoryTabsTest, TheBookTypesPickTheTabsAndTheOneOpenedFirst) {
    const TabCase& c = GetParam();
    ScreenStage stage;
    stage.SetTypes(c.inventory, c.stats);
    stage.view->SetInternalData();

    const bool any = c.shown[0] || c.shown[1] || c.shown[2] || c.shown[3];
    EXPECT_EQ(stage.canvas->Find("InventoryButton")->activeSelf(), any);
    EXPECT_EQ(InventoryViewUI::ShownTabs(c.inventory, c.stats), c.shown);
    // A book without tabs hides the button that opens the screen, so there is nothing more to
    // open. The search for the first tab below would also run off the end and give 4, which is no
    // tab.
    if (!any) {
        return;
    }
    // The object name is picked by the tab's index, which ties the order of the flags to the
    // objects in the header.
    for (std::size_t tab = 0; tab < InventoryViewUI::TabCount; ++tab) {
        EXPECT_EQ(stage
                      .Object("Header/Tabs/" +
                              std::string(std::array{"Items", "Knowledge", "Stats", "Relations"}[tab]) +
                              "Tab")
                      .activeSelf(),
                  c.shown[tab])
            << tab;
    }
    // The first shown tab is the one selected at the start: for a book with knowledge only, the
    // flags false, true, false, false give 1.
    const int first = static_cast<int>(std::find(c.shown.begin(), c.shown.end(), true) - c.shown.begin());
    EXPECT_EQ(stage.view->CurrentPanelIndex(), first);
    // Moves the screen to Stats, even for a book without that tab, so that closing has to bring
    // the selection back: a book with the four tabs goes from 2 to 0.
    stage.Open(InventoryViewUI::StatsTab);
    stage.view->CloseInventory();
    EXPECT_FALSE(stage.Screen().activeSelf());
    EXPECT_EQ(stage.view->CurrentPanelIndex(), c.afterClosing);
}

using I = BookInventoryTypeEnum;
using S = BookStatsTypeEnum;
// The inventory type rules the first two tabs and the stats type the last two: OnlyInventory gives
// Items, OnlyDb Knowledge, OnlyMC Stats and OnlyNpc Relations. Both gives the pair, and None hides
// it.
INSTANTIATE_TEST_SUITE_P(
    Values, InventoryTabsTest,
    ::testing::Values(TabCase{"KnowledgeOnly", I::OnlyDb, S::None, {false, true, false, false}, 1},
                      TabCase{"Nothing", I::None, S::None, {false, false, false, false}, 3},
                      TabCase{"Everything", I::Both, S::Both, {true, true, true, true}, 0},
                      TabCase{
                          "ItemsAndRelations", I::OnlyInventory, S::OnlyNpc, {true, false, false, true}, 0},
                      TabCase{"StatsOnly", I::None, S::OnlyMC, {false, false, true, false}, 2},
                      TabCase{"RelationsOnly", I::None, S::OnlyNpc, {false, false, false, true}, 3}),
    [](const auto& info) { return info.param.name; });

TEST(InventoryScreenTest, OpeningATabShowsItsPageAloneAndMarksIt) {
    ScreenStage stage;
    stage.SetTypes(I::Both, S::Both);
    stage.view->SetInternalData();
    stage.Open(InventoryViewUI::KnowledgeTab);
    EXPECT_TRUE(stage.Object("Pages/KnowledgePage").activeSelf());
    EXPECT_FALSE(stage.Object("Pages/ItemsPage").activeSelf());
    // The selected tab is told by the colour of its checkmark, pink for the open one and near
    // black for the other one checked.
    EXPECT_EQ(stage.Object("Header/Tabs/KnowledgeTab/Checkmark").GetComponent<engine::Image>()->color(),
              engine::Color(0.85f, 0.28f, 0.74f, 1.0f));
    EXPECT_EQ(stage.Object("Header/Tabs/ItemsTab/Checkmark").GetComponent<engine::Image>()->color(),
              engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
}

TEST(InventoryScreenTest, ItemsShowTheirCountsAboveOneNewestFirstAndAreRebuiltOnEachShow) {
    ScreenStage stage;
    stage.SetTypes(I::Both, S::None);
    stage.view->SetInternalData();
    // The place is the item id and the value its count, so item 1 gets no card. The cards run from
    // the highest id down: item 2 with "x3", then item 0, whose single piece shows no quantity.
    stage.SetList("inventory", {1, 0, 3});
    stage.Open(InventoryViewUI::ItemsTab);

    auto& page = stage.PageOf<InventoryItemPanelView>("ItemsPage");
    ASSERT_EQ(page.Cards().size(), 2u);
    EXPECT_EQ(page.Cards()[0]->Item().id, 2);
    EXPECT_EQ(page.Cards()[1]->Item().id, 0);
    engine::Text& three = *page.Cards()[0]->gameObject().Find("Quantity")->GetComponent<engine::Text>();
    EXPECT_TRUE(three.gameObject().activeSelf());
    EXPECT_EQ(three.text(), "x3");
    EXPECT_FALSE(page.Cards()[1]->gameObject().Find("Quantity")->activeSelf());
    EXPECT_FALSE(stage.Object("Pages/ItemsPage/EmptyPanel").activeSelf());

    stage.view->CloseInventory();
    stage.harness.app.RunFrames(1);
    // Either result will do after closing: the list is emptied, or its first reference no longer
    // points to a living card.
    EXPECT_TRUE(page.Cards().empty() || !page.Cards()[0]);
    // The same screen is opened again with nothing carried; cards kept from the first opening
    // would show up here, and the empty panel has to take their place.
    stage.SetList("inventory", {0, 0, 0});
    stage.Open(InventoryViewUI::ItemsTab);
    EXPECT_TRUE(page.Cards().empty());
    EXPECT_TRUE(stage.Object("Pages/ItemsPage/EmptyPanel").activeSelf());
}

TEST(InventoryScreenTest, AKnowledgeDetailShowsOnlyTheLearntParts) {
    // The parts are read from the highest bit down, the main entry first. With two additional
    // entries, 5 is binary 101: main learnt, first not, second learnt. The main entry's bit moves
    // with the count, so it is 1 with no additional entries and 2 with one.
    EXPECT_EQ(InventoryFullPanel::KnowledgeParts(5, 2), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(InventoryFullPanel::KnowledgeParts(1, 0), std::vector<bool>{true});
    EXPECT_EQ(InventoryFullPanel::KnowledgeParts(2, 1), (std::vector<bool>{true, false}));

    ScreenStage stage;
    stage.SetTypes(I::OnlyDb, S::None);
    stage.view->SetInternalData();
    KnowledgeEntryItem entry;
    entry.visualName = "The gate";
    entry.bigDescription = "It opens once in a hundred years.";
    entry.additionalEntries = {{"Runes", "They glow at dusk."}, {"Keeper", "An owl guards it."}};
    // The saved flags are indexed by row: the blank row 0 has flags 0 and gets no card, so the
    // single card belongs to the gate, whose flags are 5.
    NodeParser::content.knowledgeData = {KnowledgeEntryItem{}, entry};
    stage.SetList("knowledge", {0, 5});
    stage.Open(InventoryViewUI::KnowledgeTab);

    auto& page = stage.PageOf<KnowledgePanelView>("KnowledgePage");
    ASSERT_EQ(page.Cards().size(), 1u);
    page.Cards()[0]->OnClick();
    InventoryFullPanel& panel = *stage.Object("InventoryFullPanel").GetComponent<InventoryFullPanel>();
    ASSERT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.gameObject().Find("Scroll/Content/Description")->GetComponent<engine::Text>()->text(),
              "It opens once in a hundred years.");
    ASSERT_EQ(panel.Entries().size(), 2u);
    EXPECT_FALSE(panel.Entries()[0]->gameObject().Find("Description")->activeSelf());
    EXPECT_TRUE(panel.Entries()[0]->gameObject().Find("FalseDescription")->activeSelf());
    EXPECT_TRUE(panel.Entries()[1]->gameObject().Find("Description")->activeSelf());
    EXPECT_EQ(panel.Entries()[1]->gameObject().Find("Description")->GetComponent<engine::Text>()->text(),
              "An owl guards it.");
}

McStat Stat(int id, int chapterVisible) {
    McStat stat;
    stat.id = id;
    stat.chapterVisible = chapterVisible;
    stat.visualName = "Stat " + std::to_string(id);
    return stat;
}

TEST(StatPanelTest, StatsAreOrderedByValueKeepingTiesInOrderAndHideLaterOnes) {
    const std::vector<McStat> stats{Stat(0, 0), Stat(1, 0), Stat(2, 0), Stat(3, 2)};
    // The last argument is the chapter. Stat 3 appears from chapter 2, so in chapter 1 it is left
    // out despite its value of 9, and stats 1 and 2, tied at 7, keep their order before stat 0. In
    // chapter 2 it comes first. The last call gives a value for stat 0 only, and the stats without
    // one follow it in their own order.
    EXPECT_EQ(StatPanelView::ShownStats(stats, {3, 7, 7, 9}, 1), (std::vector<std::size_t>{1, 2, 0}));
    EXPECT_EQ(StatPanelView::ShownStats(stats, {3, 7, 7, 9}, 2), (std::vector<std::size_t>{3, 1, 2, 0}));
    EXPECT_EQ(StatPanelView::ShownStats(stats, {5}, 0), (std::vector<std::size_t>{0, 1, 2}));
}

TEST(StatPanelTest, ThePageShowsTheBooksStatsWithTheirValues) {
    ScreenStage stage;
    stage.SetTypes(I::None, S::OnlyMC);
    // The count comes from the book itself, and at least two stats are needed because the test
    // writes to values[1].
    const std::size_t count = stage.harness.Manager().GetCurrentBook()->mcStats.size();
    ASSERT_GE(count, 2u);
    std::vector<int> values(count, 0);
    // Only stat 1 is above zero, so it has to move ahead of stat 0 to the first card.
    values[1] = 4;
    stage.SetList("mcStats", values);
    // The chapter must be late enough for the book's stats to be visible, since one card per stat
    // is expected below.
    stage.SetChapter(5);
    stage.view->SetInternalData();
    stage.Open(InventoryViewUI::StatsTab);

    auto& page = stage.PageOf<StatPanelView>("StatsPage");
    ASSERT_EQ(page.Cards().size(), count);
    EXPECT_EQ(page.Cards()[0]->StatId(), 1);
    EXPECT_EQ(page.Cards()[0]->gameObject().Find("Value")->GetComponent<engine::Text>()->text(), "4");
}

// One icon is enough for a plain character; the customised one in the next test passes two, to
// show which of them is picked.
NpcEntry Npc(const std::string& name, int index, NpcStatType type, int chapterVisible,
             std::vector<std::string> icons = {"icon"}) {
    NpcEntry npc;
    npc.name = name;
    npc.index = index;
    npc.npcStat.statType = type;
    npc.npcStat.chapterVisible = chapterVisible;
    npc.npcStat.npcIcon = std::move(icons);
    return npc;
}

TEST(RelationPanelTest, ListsCharactersWithAVisibleRelationPlainOnesFirst) {
    // The chapter is 2. Mira is visible from the start, Mentor has no relation and is dropped, and
    // Yan appears only from chapter 3. Kai, from the customised list, is visible from chapter 1
    // and comes after the plain characters; the list {1} picks the second of his icons.
    const auto listed = RelationPanelView::Listed(
        {Npc("Mira", 0, NpcStatType::Friend, 0), Npc("Mentor", 1, NpcStatType::None, 0),
         Npc("Yan", 2, NpcStatType::Lover, 3)},
        {Npc("Kai", 0, NpcStatType::Lover, 1, {"kai0", "kai1"})}, {1}, 2);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].name, "Mira");
    EXPECT_TRUE(listed[0].isFriend);
    EXPECT_FALSE(listed[0].customized);
    EXPECT_EQ(listed[1].name, "Kai");
    EXPECT_FALSE(listed[1].isFriend);
    EXPECT_TRUE(listed[1].customized);
    EXPECT_EQ(listed[1].icon, "kai1");
}

TEST(RelationPanelTest, CardsGoToTheirPlaceWithTheValueOfTheirList) {
    ScreenStage stage;
    stage.SetTypes(I::None, S::OnlyNpc);
    // Plain and customised characters have separate value lists. Mira and Kai both have index 0,
    // so the values 3 and 8 show that each card read its own list.
    stage.SetList("npcStats", {3, 0});
    stage.SetList("cnpcStats", {8});
    NodeParser::content.npcData = {Npc("Mira", 0, NpcStatType::Friend, 0)};
    NodeParser::content.npcCustomizedData = {Npc("Kai", 0, NpcStatType::Lover, 0)};
    stage.view->SetInternalData();
    stage.Open(InventoryViewUI::RelationsTab);

    auto& page = stage.PageOf<RelationPanelView>("RelationsPage");
    ASSERT_EQ(page.Cards().size(), 2u);
    // The relation type chooses the parent object: a Friend card goes under FriendPlace and a
    // Lover card under LovePlace.
    EXPECT_EQ(page.Cards()[0]->gameObject().Parent()->name(), "FriendPlace");
    EXPECT_EQ(page.Cards()[0]->Value(), 3);
    EXPECT_EQ(page.Cards()[1]->gameObject().Parent()->name(), "LovePlace");
    EXPECT_EQ(page.Cards()[1]->Value(), 8);
}

} // namespace
} // namespace varmo
