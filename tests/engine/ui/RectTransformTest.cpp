/*
 * Checks how a rect's size and place follow from its anchors, pivot, size delta and anchored
 * position, and how canvas, local and screen coordinates map onto each other. The fixture puts a
 * 200 × 100 parent at the canvas centre with one child inside it. The tests change the child, the
 * parent or the screen and read the derived values straight back, mostly without running a frame.
 * Expected places are measured from the parent's centre with y upwards, unless a canvas or screen
 * method is being checked.
 */
#include "UiTestScene.h"
#include "engine/tween/Tweens.h"
#include "support/CaseNames.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

class RectTransformTest : public UiTestScene {
protected:
    // The members below are built before this body runs, in their declared order, so parent must
    // stay above child, which is created under it.
    RectTransformTest() {
        parent.SetSizeDelta({200, 100});
        parent.SetAnchoredPosition({0, 0});
    }

    RectTransform& parent = RectTransform::Create("Parent", canvas.gameObject());
    RectTransform& child = RectTransform::Create("Child", parent.gameObject());
};

// One row of input and expected layout. For TopLeftCorner, the anchor (0, 1) is the parent's
// corner (-100, 50); adding the anchored position (5, -5) puts the pivot at (-95, 45). With the
// pivot at the rect's own top left, a 50 × 40 rect starts at (0, -40) relative to it.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    // Added to the distance between the anchors: anchors across the full 200 × 100 with a delta of
    // (-20, -10) give 180 × 90, while anchors at one point make the delta the size itself.
    Vector2 sizeDelta;
    Vector2 expectedLocalPosition; // the pivot in the parent's space (origin at the parent's centre)
    Rect expectedRect;             // around the pivot
};
using testsupport::PrintTo;

class AnchorMaths : public RectTransformTest, public ::testing::WithParamInterface<AnchorCase> {};

// The parent is 200 × 100 around its centre: its rect runs from (-100, -50) to (100, 50).
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorMaths,
    ::testing::Values(
        AnchorCase{"CentredPoint",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {10, 20},
                   {50, 40},
                   {10, 20},
                   {-25, -20, 50, 40}},
        AnchorCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 40}, {-95, 45}, {0, -40, 50, 40}},
        AnchorCase{
            "BottomRightCorner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {30, 30}, {90, -40}, {-30, 0, 30, 30}},
        AnchorCase{"StretchedBothWays",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -10},
                   {0, 0},
                   {-90, -45, 180, 90}},
        AnchorCase{"StretchedAcrossPivotLeft",
                   {0, 0.5f},
                   {1, 0.5f},
                   {0, 0},
                   {0, 0},
                   {-40, 30},
                   {-100, 0},
                   {0, 0, 160, 30}},
        AnchorCase{"StretchedDownTheRightHalf",
                   {0.5f, 0},
                   {1, 1},
                   {1, 0.5f},
                   {-5, 0},
                   {0, 0},
                   {95, 0},
                   {-100, -50, 100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(AnchorMaths, SizeAndPivotPlaceFollowFromAnchorsPivotAndOffsets) {
    const AnchorCase& c = GetParam();
    // The anchors and pivot go in first, so the size delta and anchored position are given against
    // their final values.
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchoredPosition);

    EXPECT_EQ(child.rect(), c.expectedRect);
    EXPECT_EQ(child.transform().LocalPosition().XY(), c.expectedLocalPosition);
    // Round trip through the offsets: setting them back changes nothing.
    Vector2 offsetMin = child.offsetMin();
    // Both offsets are read before either is written, so the second write uses a value from the
    // untouched rect.
    Vector2 offsetMax = child.offsetMax();
    child.SetOffsetMin(offsetMin);
    child.SetOffsetMax(offsetMax);
    EXPECT_EQ(child.rect(), c.expectedRect);
    EXPECT_EQ(child.anchoredPosition(), c.anchoredPosition);
}

TEST_F(RectTransformTest, OffsetsOfAStretchedRectSetItsInsets) {
    child.SetAnchors({0, 0}, {1, 1});
    child.SetOffsetMin({10, 5});
    child.SetOffsetMax({-30, -15});
    // The insets come off the parent's size: 200 - 10 - 30 = 160 and 100 - 5 - 15 = 80.
    EXPECT_EQ(child.rect().Size(), Vector2(160, 80));
    // 10 in from the left, 30 in from the right: the centre sits 10 left of the parent's.
    EXPECT_EQ(child.transform().LocalPosition().XY(), Vector2(-10, -5));
    EXPECT_EQ(child.offsetMin(), Vector2(10, 5));
    EXPECT_EQ(child.offsetMax(), Vector2(-30, -15));
}

TEST_F(RectTransformTest, ResizingTheParentMovesAnchoredChildrenAndResizesStretchedOnes) {
    // Anchored to the parent's upper-right corner, which moves from (100, 50) to (200, 150) when
    // the parent grows.
    child.SetAnchors({1, 1}, {1, 1});
    child.SetAnchoredPosition({-10, -10});
    RectTransform& filler = RectTransform::Create("Filler", parent.gameObject());
    filler.FillParent();

    parent.SetSizeDelta({400, 300});

    EXPECT_EQ(child.anchoredPosition(), Vector2(-10, -10));
    // The new corner (200, 150) less 10 on both axes; before the resize the same anchored position
    // gave (90, 40).
    EXPECT_EQ(child.transform().LocalPosition().XY(), Vector2(190, 140));
    EXPECT_EQ(filler.rect().Size(), Vector2(400, 300));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheWidgetAndReadsBackAsAnchoredPosition) {
    child.SetAnchors({0, 0}, {0, 0}); // the parent's lower-left corner, (-100, -50)
    child.SetAnchoredPosition({20, 20});
    // The tween writes the transform, not the rect, so the anchored position has to be worked back
    // from the local position.
    engine::Tweens::LocalMoveX(child.transform(), 0.0f, 1.0).SetEase(engine::Ease::Linear);
    app.Advance(1.0);

    // Local x 0 is the parent's centre, 100 to the right of the anchor at its left edge.
    EXPECT_FLOAT_EQ(child.anchoredPosition().x, 100.0f);
    // A later parent resize keeps the adopted anchored position.
    parent.SetSizeDelta({400, 100});
    // The left edge is now at -200, and the adopted 100 is added to it.
    EXPECT_FLOAT_EQ(child.transform().LocalPosition().x, -100.0f);
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPositionOrTheWorldPosition) {
    RectTransform& other = RectTransform::Create("Other", canvas.gameObject());
    other.SetSizeDelta({400, 400});
    other.SetAnchoredPosition({300, 0});
    child.SetAnchors({0, 0}, {0, 0});
    child.SetAnchoredPosition({10, 10});

    // With false the anchored position stays and the place is derived anew: the lower-left corner
    // of the 400 × 400 parent is (-200, -200), plus 10 gives -190.
    child.gameObject().SetParent(&other.gameObject(), false);
    EXPECT_EQ(child.anchoredPosition(), Vector2(10, 10));
    EXPECT_EQ(child.transform().LocalPosition().XY(), Vector2(-190, -190));

    Vector2 world = child.CanvasBounds().Center();
    // With true the place on the canvas stays and the anchored position is what changes.
    child.gameObject().SetParent(&parent.gameObject(), true);
    EXPECT_EQ(child.CanvasBounds().Center(), world);
    // The anchor is the parent's lower-left corner and the pivot is the child's centre, so the
    // anchored position is the distance between those two points.
    EXPECT_EQ(child.anchoredPosition(), world - parent.CanvasBounds().Min());
}

TEST_F(RectTransformTest, CanvasCornersIncludeTheAncestorsScaleAndRotation) {
    child.SetSizeDelta({20, 10});
    parent.transform().SetLocalScale({2, 2, 1});
    Rect bounds = child.CanvasBounds();
    EXPECT_EQ(bounds.Size(), Vector2(40, 20));
    EXPECT_EQ(bounds.Center(), Vector2(540, 960)); // the canvas centre: the parent sits there

    parent.transform().SetLocalRotation(90.0f);
    std::array<Vector2, 4> corners = child.CanvasCorners();
    // The bottom-left corner (-10, -5), doubled and turned a quarter anticlockwise, lands at (10, -20).
    EXPECT_NEAR(corners[0].x, 540 + 10, 1e-3);
    EXPECT_NEAR(corners[0].y, 960 - 20, 1e-3);
    // Corner 2 is the one opposite corner 0. Mapping it back must undo both the doubling and the
    // turn, which gives half of the child's own 20 × 10.
    Vector2 local = child.CanvasToLocal(corners[2]);
    EXPECT_NEAR(local.x, 10, 1e-3);
    EXPECT_NEAR(local.y, 5, 1e-3);
}

TEST_F(RectTransformTest, CanvasRootCoversTheReferenceAreaFromTheOrigin) {
    Rect bounds = canvas.rectTransform().CanvasBounds();
    EXPECT_EQ(bounds, Rect(0, 0, 1080, 1920));
}

TEST_F(RectTransformTest, CanvasMapsScreenPixelsToCanvasUnitsWithLetterboxing) {
    app.SetScreenSize(1080, 2400); // a taller phone: bars of 240 pixels above and below
    // Screen y runs down and canvas y runs up, so the canvas origin is at the bottom of the
    // picture, just above the lower bar.
    EXPECT_EQ(canvas.ScreenToCanvas({0, 2400 - 240}), Vector2(0, 0));
    EXPECT_EQ(canvas.ScreenToCanvas({540, 1200}), Vector2(540, 960));
    app.SetScreenSize(540, 960); // half size: one pixel is two units
    EXPECT_EQ(canvas.ScreenToCanvas({270, 480}), Vector2(540, 960));
    // The canvas's upper-right corner is the screen's right edge at y 0.
    EXPECT_EQ(canvas.CanvasToScreen({1080, 1920}), Vector2(540, 0));
}

} // namespace
