/*
 * Checks that a scrolling list keeps a handful of cells and rebinds them as rows come into view.
 * The fixture places the list in a 400 × 400 view and gives it two callbacks: the factory counts
 * the cells made, and the binder records the indexes bound and the last index given to a cell.
 * Tests set an item count, run a frame to fill the view, then scroll or change the data. They
 * clear the records first where only later binds matter.
 */
#include "engine/ui/VirtualList.h"

#include "UiTestScene.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::VirtualList;

class VirtualListTest : public UiTestScene {
protected:
    // A 400 × 400 scroll view at the canvas centre with rows of 400 × 100.
    VirtualListTest() {
        engine::Image& view = AddImage("List", {0, 0}, {400, 400});
        view.gameObject().AddComponent<engine::RectMask>();
        scroll = &view.gameObject().AddComponent<engine::ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetContent(&RectTransform::Create("Content", view.gameObject()));
        list = &view.gameObject().AddComponent<VirtualList>();
        list->SetCellSize({400, 100});
        // The factory only creates the cell under the content; its size and place come from the
        // list.
        list->SetCellFactory([this](RectTransform& content) -> GameObject& {
            ++made;
            return GameObject::Create("Cell", &content.gameObject());
        });
        // A recycled cell overwrites its entry, so shown holds its latest index while binds keeps
        // the full sequence.
        list->SetBinder([this](GameObject& cell, int index) {
            binds.push_back(index);
            shown[&cell] = index;
        });
    }

    // A set drops repeats, so tests that care how often a cell was bound look at binds itself.
    std::set<int> Bound() const { return {binds.begin(), binds.end()}; }
    // Both ends are included: Range(0, 4) has five indexes.
    static std::set<int> Range(int first, int last) {
        std::set<int> indexes;
        for (int i = first; i <= last; ++i) {
            indexes.insert(i);
        }
        return indexes;
    }
    // Counts the children switched on, because cells no longer needed stay under the content but
    // are inactive.
    int ActiveCells() const {
        const GameObject& content = scroll->content()->gameObject();
        int active = 0;
        for (int i = 0; i < content.ChildCount(); ++i) {
            active += content.Child(i).activeSelf() ? 1 : 0;
        }
        return active;
    }

    // Neither pointer owns its component; both belong to the view's game object.
    engine::ScrollRect* scroll;
    VirtualList* list;
    int made = 0;
    std::vector<int> binds;
    std::map<GameObject*, int> shown;
};

TEST_F(VirtualListTest, BindsOnlyTheCellsInViewAndRebindsRecycledOnesOnScroll) {
    list->SetItemCount(100);
    app.RunFrames(1);
    EXPECT_EQ(Bound(), Range(0, 4)); // four rows in view and one more for the row coming in
    EXPECT_EQ(made, 5);
    EXPECT_EQ(scroll->content()->Size().y, 10000);

    binds.clear();
    engine::ui::Drag(scroll->gameObject(), {0, 250});
    // Ends any movement left over from the drag, so the offset read next stays put.
    scroll->StopMovement();
    float offset = scroll->content()->anchoredPosition().y;
    // Derived from the offset actually reached. At an offset of 250 the first row would be 2, rows
    // 2 to 6 would be shown, and only 5 and 6 would be newly bound.
    int first = static_cast<int>(offset / 100);
    EXPECT_EQ(list->FirstShownIndex(), first);
    EXPECT_EQ(Bound(), Range(5, first + 4));
    // Still five: the cells of rows that left the view were reused for those coming in.
    EXPECT_EQ(made, 5);
    GameObject* cell = list->CellFor(first + 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(shown[cell], first + 1);
    engine::Rect placed = FromParentTopLeft(RectTransform::Of(*cell));
    EXPECT_NEAR(placed.y, 100.0f * (first + 1), 1e-2);
    EXPECT_EQ(placed.Size(), Vector2(400, 100));
    EXPECT_EQ(list->CellFor(0), nullptr);
}

TEST_F(VirtualListTest, ScrollsToAnIndexAndBackToTheTop) {
    list->SetItemCount(100);
    app.RunFrames(1);
    list->ScrollToIndex(50);
    // Row 50 goes to the top of the view: 50 × 100.
    EXPECT_EQ(scroll->content()->anchoredPosition().y, 5000);
    EXPECT_EQ(list->FirstShownIndex(), 50);
    ASSERT_NE(list->CellFor(54), nullptr);
    list->ScrollToIndex(99); // no further than the end allows
    // The content is 10000 high and the view 400, so the furthest offset is 9600.
    EXPECT_EQ(scroll->content()->anchoredPosition().y, 9600);
    list->ScrollToTop();
    EXPECT_EQ(list->FirstShownIndex(), 0);
    EXPECT_NE(list->CellFor(0), nullptr);
}

TEST_F(VirtualListTest, ChangedDataRebindsTheShownCellsAndFewerItemsHideTheRest) {
    list->SetItemCount(100);
    app.RunFrames(1);
    binds.clear();
    list->NotifyDataChanged();
    // The vector's size is checked, not the set, to show that the five shown cells were bound once
    // each and without waiting for a frame.
    EXPECT_EQ(binds.size(), 5u);

    binds.clear();
    list->SetItemCount(3);
    EXPECT_EQ(Bound(), Range(0, 2));
    // The two spare cells are switched off.
    EXPECT_EQ(ActiveCells(), 3);
    EXPECT_EQ(scroll->content()->Size().y, 300);
    list->SetItemCount(0);
    EXPECT_EQ(ActiveCells(), 0);
    EXPECT_EQ(list->ShownCount(), 0);
}

TEST_F(VirtualListTest, GridFitsAsManyCellsPerLineAsTheViewportHolds) {
    list->SetCellSize({90, 100});
    list->SetSpacing({10, 10});
    // Zero lets the list work out the count from the view's width.
    list->SetCellsPerLine(0);
    list->SetItemCount(10);
    app.RunFrames(1);
    // 4 cells of 90 with gaps of 10 fit in 400: three lines of 100 and two gaps of 10.
    EXPECT_EQ(scroll->content()->Size().y, 320);
    // The ten cells take 320 of the 400 in height, so all of them are in view.
    EXPECT_EQ(Bound(), Range(0, 9));
    // Index 6 is the third cell of the second line: x = 2 × (90 + 10), y = 100 + 10.
    EXPECT_EQ(FromParentTopLeft(RectTransform::Of(*list->CellFor(6))), engine::Rect(200, 110, 90, 100));
}

} // namespace

TEST_F(VirtualListTest, CellDestroyedThisFrameIsReplacedNotRebound) {
    list->SetItemCount(100);
    app.RunFrames(1);
    GameObject* doomed = list->CellFor(2);
    ASSERT_NE(doomed, nullptr);
    // The object is only marked here and goes away with the next frame, so the notification below
    // still meets it.
    GameObject::Destroy(*doomed);
    binds.clear();
    // Clears the earlier entry for the doomed cell, so a count of 0 means it was not bound again.
    shown.clear();
    list->NotifyDataChanged();
    EXPECT_EQ(shown.count(doomed), 0u);
    app.RunFrames(1);
    GameObject* replacement = list->CellFor(2);
    ASSERT_NE(replacement, nullptr);
    // Judged by its state and not by comparing addresses, as a new cell may be given the memory of
    // the old one.
    EXPECT_FALSE(replacement->IsPendingDestroy());
    EXPECT_EQ(shown[replacement], 2);
}
