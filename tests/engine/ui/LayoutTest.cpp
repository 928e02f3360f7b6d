#include "UiTestScene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <cmath>

namespace {

using engine::Alignment;
using engine::ContentSizeFitter;
using engine::GameObject;
using engine::LayoutElement;
using engine::LayoutSizes;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// Stands in for a text: as wide as its words on one line, and as many lines high as it takes to wrap them to
// the width it is given. Counts how often layout asks, so tests can see when layout ran.
class WrappingText : public engine::Behaviour, public engine::LayoutSource {
public:
    // RectTransform::Of runs here so that the rect transform is asked for before any layout
    // measures this object.
    explicit WrappingText(GameObject& owner) : Behaviour(owner) { RectTransform::Of(owner); }

    // The width is a plain member that layout cannot watch, so the change has to mark the object
    // for rebuild itself; otherwise the old size would stay.
    void SetTextWidth(float width) {
        _textWidth = width;
        engine::LayoutRebuilder::MarkForRebuild(RectTransform::Of(gameObject()));
    }
    LayoutSizes MeasureWidth() override {
        ++measures;
        // The order is minimum, preferred, flexible, and a negative value gives no opinion.
        return {-1.0f, _textWidth, -1.0f};
    }
    LayoutSizes MeasureHeight(float width) override {
        ++measures;
        // A width of 100 for a text of 250 gives ceil(2.5) = 3 lines, or 60 high. A width of zero
        // or less counts as one line, which also avoids dividing by zero.
        float lines = width > 0.0f ? std::ceil(_textWidth / width) : 1.0f;
        return {-1.0f, lines * 20.0f, -1.0f};
    }

    // Counts both width and height queries, so its exact value depends on how layout proceeds; the
    // tests compare it with zero.
    int measures = 0;

private:
    float _textWidth = 0.0f;
};

class LayoutTest : public UiTestScene {
protected:
    // A panel of a fixed size at the canvas centre.
    RectTransform& Panel(Vector2 size) {
        RectTransform& panel = RectTransform::Create("Panel", canvas.gameObject());
        panel.SetSizeDelta(size);
        return panel;
    }

    // A child that asks for these sizes (negative: no opinion) through a layout element.
    RectTransform& Child(RectTransform& parent, LayoutSizes width, LayoutSizes height) {
        // The child count at creation makes the names differ: Child0, Child1 and so on.
        GameObject& object = GameObject::Create("Child" + std::to_string(parent.gameObject().ChildCount()),
                                                &parent.gameObject());
        auto& element = object.AddComponent<LayoutElement>();
        element.SetMinimumSize(width.minimum, height.minimum);
        element.SetPreferredSize(width.preferred, height.preferred);
        element.SetFlexibleSize(width.flexible, height.flexible);
        return RectTransform::Of(object);
    }

    // Has no layout element, so its own rect is the size a group can see.
    RectTransform& FixedChild(RectTransform& parent, Vector2 size) {
        RectTransform& child = RectTransform::Create("Fixed", parent.gameObject());
        child.SetSizeDelta(size);
        return child;
    }
};

TEST_F(LayoutTest, VerticalGroupStacksPreferredHeightsAndStretchesWidthsInsidePadding) {
    RectTransform& panel = Panel({200, 300});
    auto& group = panel.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    group.SetPadding({10, 10, 10, 10});
    group.SetSpacing(5);
    // Expands across the width but not down the height, so the children fill 200 - 10 - 10 = 180
    // while keeping their preferred heights.
    group.SetChildForceExpand(true, false);
    RectTransform& first = Child(panel, {}, {-1, 20, -1});
    RectTransform& second = Child(panel, {}, {-1, 30, -1});
    RectTransform& third = Child(panel, {}, {-1, 40, -1});
    app.RunFrames(1);

    EXPECT_EQ(FromParentTopLeft(first), Rect(10, 10, 180, 20));
    // Below the top padding, the first child and one gap: 10 + 20 + 5 = 35. The third follows at
    // 35 + 30 + 5 = 70.
    EXPECT_EQ(FromParentTopLeft(second), Rect(10, 35, 180, 30));
    EXPECT_EQ(FromParentTopLeft(third), Rect(10, 70, 180, 40));
}

TEST_F(LayoutTest, HorizontalGroupSharesExtraSpaceByFlexibleWeightAndShrinksTowardsMinimum) {
    RectTransform& panel = Panel({500, 100});
    auto& group = panel.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    // Without forced expansion, a child with no flexible weight gets no share of the extra space.
    group.SetChildForceExpand(false, false);
    RectTransform& a = Child(panel, {50, 100, 1}, {});
    RectTransform& b = Child(panel, {-1, 100, -1}, {});
    RectTransform& c = Child(panel, {-1, 100, 3}, {});
    app.RunFrames(1);
    // 200 beyond the preferred 300, shared 1 : 0 : 3.
    EXPECT_EQ(FromParentTopLeft(a).width, 150);
    // Its height is 0 because the child states none and the group does not expand it.
    EXPECT_EQ(FromParentTopLeft(b), Rect(150, 0, 100, 0));
    EXPECT_EQ(FromParentTopLeft(c).x, 250);
    // Preferred 100 plus three quarters of the extra 200.
    EXPECT_EQ(FromParentTopLeft(c).width, 250);

    // 200 lies 60% of the way from the minimum total (50) to the preferred one (300).
    panel.SetSizeDelta({200, 100});
    app.RunFrames(1);
    // Each child moves the same 60% from its minimum to its preferred width: 50 + 0.6 * 50 = 80
    // here. The others have no minimum and start from 0, so they get 60 each, and the third begins
    // at 80 + 60 = 140.
    EXPECT_FLOAT_EQ(FromParentTopLeft(a).width, 80);
    EXPECT_FLOAT_EQ(FromParentTopLeft(b).width, 60);
    EXPECT_FLOAT_EQ(FromParentTopLeft(c).x, 140);
}

TEST_F(LayoutTest, GroupThatLeavesSizesAlonePositionsChildrenByAlignment) {
    RectTransform& panel = Panel({200, 100});
    auto& group = panel.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    // The group leaves the children's sizes alone and sets just their positions.
    group.SetChildControlSize(false, false);
    group.SetChildForceExpand(false, false);
    group.SetSpacing(10);
    group.SetChildAlignment(Alignment::MiddleCenter);
    RectTransform& left = FixedChild(panel, {40, 40});
    RectTransform& right = FixedChild(panel, {40, 60});
    app.RunFrames(1);

    // The children and the gap take 40 + 10 + 40 = 90 of 200, which leaves 55 on either side. Each
    // child is centred in the height by itself: (100 - 40) / 2 = 30 and (100 - 60) / 2 = 20.
    EXPECT_EQ(FromParentTopLeft(left), Rect(55, 30, 40, 40));
    EXPECT_EQ(FromParentTopLeft(right), Rect(105, 20, 40, 60));
}

TEST_F(LayoutTest, InactiveAndIgnoringChildrenTakeNoPlace) {
    RectTransform& panel = Panel({100, 300});
    auto& group = panel.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    group.SetChildForceExpand(true, false);
    Child(panel, {}, {-1, 50, -1});
    RectTransform& hidden = Child(panel, {}, {-1, 50, -1});
    RectTransform& badge = Child(panel, {}, {-1, 50, -1});
    badge.gameObject().GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    // A position no group would assign, so any attempt to place the badge would show.
    badge.SetAnchoredPosition({7, 7});
    RectTransform& last = Child(panel, {}, {-1, 50, -1});
    app.RunFrames(1);
    // The first and the still active second child take 50 each; the badge between them and the
    // last adds nothing.
    EXPECT_EQ(FromParentTopLeft(last).y, 100);

    hidden.gameObject().SetActive(false);
    app.RunFrames(1);
    EXPECT_EQ(FromParentTopLeft(last).y, 50);
    EXPECT_EQ(badge.anchoredPosition(), Vector2(7, 7));
}

TEST_F(LayoutTest, GridFillsRowsOfFixedColumnsAndAFitterTakesItsHeight) {
    RectTransform& panel = Panel({400, 100});
    auto& grid = panel.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 10});
    // The order is left, right, top, bottom, so the cells start 5 in from the left and the top.
    grid.SetPadding({5, 0, 5, 0});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 3);
    panel.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::Fit::PreferredSize);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) {
        // The size of 1 × 1 differs from the cell size, so the check below also proves that the
        // grid resizes its children.
        cells.push_back(&FixedChild(panel, {1, 1}));
    }
    app.RunFrames(1);

    // Cell 4 is in column 1 of row 1, at 5 + 110 = 115 across and 5 + 60 = 65 down. The steps are
    // the cell size plus the gap.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(FromParentTopLeft(*cells[i]),
                  Rect(5.0f + 110.0f * (i % 3), 5.0f + 60.0f * (i / 3), 100, 50))
            << "cell " << i;
    }
    // Seven cells in three columns need three rows, the last one partly filled: 5 + 150 + 20 =
    // 175.
    EXPECT_EQ(panel.Size().y, 5 + 3 * 50 + 2 * 10);
}

TEST_F(LayoutTest, FlexibleGridFitsAsManyColumnsAsTheWidthHolds) {
    RectTransform& panel = Panel({340, 400});
    auto& grid = panel.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize({100, 100});
    grid.SetSpacing({20, 0});
    grid.SetChildAlignment(Alignment::UpperCenter);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i) {
        cells.push_back(&FixedChild(panel, {1, 1}));
    }
    app.RunFrames(1);
    // Three columns of 100 with two gaps of 20 make 340: the fourth cell starts the second row.
    EXPECT_EQ(FromParentTopLeft(*cells[2]).x, 240);
    // The lone cell starts at the left edge of the block of columns; UpperCenter centres the
    // block, not the cells of a short row.
    EXPECT_EQ(FromParentTopLeft(*cells[3]), Rect(0, 100, 100, 100));
}

TEST_F(LayoutTest, FitterSizesAPanelToTextWrappedAtTheWidthTheGroupGaveIt) {
    RectTransform& panel = Panel({100, 10});
    auto& group = panel.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    // Adds 8 above and 12 below, which is the 20 by which the panel exceeds its text.
    group.SetPadding({0, 0, 8, 12});
    group.SetChildForceExpand(true, false);
    panel.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::Fit::PreferredSize);
    GameObject& label = GameObject::Create("Label", &panel.gameObject());
    auto& text = label.AddComponent<WrappingText>();
    text.SetTextWidth(250);
    app.RunFrames(1);
    // 250 wide wraps to three lines at the width of 100.
    EXPECT_EQ(RectTransform::Of(label).Size(), Vector2(100, 60));
    // The width has to be settled before the height is measured, as the three lines follow from
    // the 100 the group gave the text: 60 + 20 = 80.
    EXPECT_EQ(panel.Size().y, 80);

    text.SetTextWidth(90);
    app.RunFrames(1);
    // 90 fits on one line of 20, so the panel also shrinks again: 20 + 20 = 40.
    EXPECT_EQ(panel.Size().y, 40);
}

TEST_F(LayoutTest, FitterTakesMinimumOrPreferredAndStopsWhileSwitchedOff) {
    RectTransform& label = RectTransform::Create("Label", canvas.gameObject());
    auto& element = label.gameObject().AddComponent<LayoutElement>();
    element.SetMinimumSize(30, 10);
    element.SetPreferredSize(120, 40);
    auto& fitter = label.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::Fit::MinSize);
    app.RunFrames(1);
    EXPECT_EQ(label.Size(), Vector2(120, 10));

    fitter.SetEnabled(false);
    // Changed while the fitter is off, so the label must keep its 120 now and take the 200 once
    // the fitter is back on.
    element.SetPreferredSize(200, 40);
    app.RunFrames(1);
    EXPECT_EQ(label.Size(), Vector2(120, 10));
    fitter.SetEnabled(true);
    app.RunFrames(1);
    EXPECT_EQ(label.Size(), Vector2(200, 10));
}

TEST_F(LayoutTest, NestedGroupsMeasureFromTheInsideOut) {
    RectTransform& column = Panel({300, 10});
    auto& outer = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    // Rows get the full width of 300, but their heights stay at what they measure.
    outer.SetChildForceExpand(true, false);
    outer.SetSpacing(10);
    column.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::Fit::PreferredSize);
    std::vector<RectTransform*> rows;
    for (int row = 0; row < 3; ++row) {
        RectTransform& line = RectTransform::Create("Row", column.gameObject());
        auto& inner = line.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
        inner.SetPadding({0, 0, 5, 5});
        for (int item = 0; item <= row; ++item) {
            // Items grow by 20 along a row, so the last one decides the row's height.
            Child(line, {-1, 50, -1}, {-1, 20.0f * (item + 1), -1});
        }
        rows.push_back(&line);
    }
    app.RunFrames(1);
    // Rows are as tall as their tallest item plus padding: 30, 50, 70; with two gaps of 10.
    EXPECT_EQ(FromParentTopLeft(*rows[1]), Rect(0, 40, 300, 50));
    // The column can add up its rows only after they have measured their items: 30 + 50 + 70 + 2 *
    // 10 = 170.
    EXPECT_EQ(column.Size().y, 170);
    // The inner rows spread their items over the full width they were given.
    EXPECT_EQ(FromParentTopLeft(*rows[2]->gameObject().Child(2).GetComponent<RectTransform>()).x, 200);
}

TEST_F(LayoutTest, ForceRebuildImmediateLaysOutWithoutAFrame) {
    RectTransform& panel = Panel({100, 10});
    panel.gameObject().AddComponent<engine::VerticalLayoutGroup>().SetChildForceExpand(true, false);
    panel.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::Fit::PreferredSize);
    Child(panel, {}, {-1, 33, -1});
    // No frame runs in this test, so the height below can come from this call alone.
    engine::LayoutRebuilder::ForceRebuildImmediate(panel);
    EXPECT_EQ(panel.Size().y, 33);
}

TEST_F(LayoutTest, SteadyFramesAndUnrelatedMovesRecomputeNoLayout) {
    RectTransform& panel = Panel({100, 10});
    panel.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    panel.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::Fit::PreferredSize);
    auto& text = GameObject::Create("Label", &panel.gameObject()).AddComponent<WrappingText>();
    text.SetTextWidth(150);
    engine::Image& free = AddImage("Free", {0, 400}, {50, 50});
    // Lets the first layout finish, so that the count reset below starts from a settled state.
    app.RunFrames(2);
    ASSERT_GT(text.measures, 0);

    text.measures = 0;
    // Neither tween changes a size that layout depends on: one moves an image outside the panel,
    // the other scales the panel without resizing it. Advancing by 1.0 takes both past their end
    // at 0.5.
    engine::Tweens::LocalMoveX(free.transform(), 300.0f, 0.5);
    engine::Tweens::Scale(panel.transform(), 1.5f, 0.5);
    app.Advance(1.0);
    EXPECT_EQ(text.measures, 0);

    // A child added below the group is a change: it lays out again.
    Child(panel, {}, {-1, 15, -1});
    app.RunFrames(1);
    EXPECT_GT(text.measures, 0);
    // The text of 150 wraps to two lines at a width of 100, hence 40, and the new child adds its
    // 15.
    EXPECT_EQ(panel.Size().y, 40 + 15);
}

} // namespace
