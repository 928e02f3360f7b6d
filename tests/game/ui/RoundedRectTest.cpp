/*
 * Checks the shape of a rounded rectangle in two ways: by asking which points it accepts as taps,
 * and by measuring the triangles, colours and texture coordinates it puts into a draw list. Most
 * tests place the same 200 × 100 frame through Placed, change a few settings and compare with
 * values worked out from plain geometry. Hit tests and drawn vertices use canvas coordinates,
 * while FilledRect is relative to the frame's centre. Drawing goes through the fixture's single
 * list, which is rebuilt on each Draw.
 */
#include "game/ui/RoundedRect.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"
#include "game/shell/ShellTestScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varmo {
namespace {

using engine::Vector2;

class RoundedRectTest : public test::ShellTestScene {
protected:
    // A 200 × 100 rounded rect with radius 20 whose lower-left corner is at canvas point (100, 100).
    RoundedRect& Placed() {
        engine::GameObject& object = AddObject("Frame", {200.0f, 100.0f});
        auto& rect = engine::RectTransform::Of(object);
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        // With both anchors at the canvas origin this is the canvas position of the frame's
        // centre, so the lower-left corner is (200 - 100, 150 - 50) = (100, 100).
        rect.SetAnchoredPosition({200.0f, 150.0f});
        RoundedRect& frame = object.AddComponent<RoundedRect>();
        frame.SetRoundedValue(20.0f);
        return frame;
    }

    // The list is cleared first, or the triangles of an earlier draw would be measured again. The
    // returned reference points at the fixture's list, so the next Draw overwrites what a test
    // still holds.
    const engine::DrawList& Draw() {
        list.Clear();
        canvas.BuildDrawList(list);
        return list;
    }

    // The area covered by the drawn triangles whose colour is fully opaque (the edge smoothing fades out).
    float OpaqueArea() {
        // Overlapping triangles are added twice, so a test that measures the area must leave just
        // one opaque layer: it turns the border off or makes the fill clear.
        const engine::DrawList& drawn = Draw();
        float area = 0.0f;
        for (std::size_t i = 0; i + 2 < drawn.Indices().size(); i += 3) {
            const auto& a = drawn.Vertices()[static_cast<std::size_t>(drawn.Indices()[i])];
            const auto& b = drawn.Vertices()[static_cast<std::size_t>(drawn.Indices()[i + 1])];
            const auto& c = drawn.Vertices()[static_cast<std::size_t>(drawn.Indices()[i + 2])];
            // One translucent corner drops the whole triangle, which removes the smoothing strip
            // that runs from opaque to clear.
            if (a.color.a < 1.0f || b.color.a < 1.0f || c.color.a < 1.0f) {
                continue;
            }
            // Half the cross product of two edges; the absolute value makes the winding
            // irrelevant. Corners (0, 0), (4, 0) and (0, 3) give |4 * 3 - 0| * 0.5 = 6.
            area += std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                             (c.position.x - a.position.x) * (b.position.y - a.position.y)) *
                    0.5f;
        }
        return area;
    }

    engine::DrawList list;
};

TEST_F(RoundedRectTest, TapsLandOnlyInsideTheRoundedShape) {
    RoundedRect& frame = Placed();
    struct Case {
        Vector2 point;
        bool hits;
    };
    // Offsets from the lower-left corner (100, 100); the corner circles' centres are 20 in from both edges.
    const Case cases[] = {
        {{100.0f, 50.0f}, true},  // the middle
        {{0.5f, 50.0f}, true},    // the straight left edge
        {{100.0f, 99.5f}, true},  // the straight top edge
        {{3.0f, 3.0f}, false},    // the lower-left corner square, outside the arc
        {{8.0f, 8.0f}, true},     // the same square, inside the arc (17 from the centre)
        {{197.0f, 97.0f}, false}, // upper-right, outside the arc
        {{197.0f, 3.0f}, false},  // lower-right
        {{3.0f, 97.0f}, false},   // upper-left
        {{20.0f, 0.5f}, true},    // where the arc meets the bottom edge
        {{-1.0f, 50.0f}, false},  // outside the rect
        {{201.0f, 50.0f}, false},
    };
    for (const Case& c : cases) {
        // The offset (3, 3) becomes canvas point (103, 103). It lies 17 from the arc centre (120,
        // 120) on both axes, about 24 in all, which is more than the radius of 20, so the tap
        // misses.
        const Vector2 point = Vector2(100.0f, 100.0f) + c.point;
        EXPECT_EQ(frame.HitTest(point), c.hits) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(RoundedRectTest, TheCanvasPassesCornerTapsToWhatIsBehind) {
    // Added before the frame so that it lies behind it, and centred on the same point so that it
    // covers the frame's corners as well.
    engine::GameObject& back = AddObject("Back", {400.0f, 400.0f});
    engine::RectTransform::Of(back).SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform::Of(back).SetAnchoredPosition({200.0f, 150.0f});
    engine::Image& behind = back.AddComponent<engine::Image>();
    RoundedRect& frame = Placed();
    EXPECT_EQ(canvas.Raycast({200.0f, 150.0f}), &frame);
    // This point is 18 from the arc centre on both axes, about 25.5 away, so the frame lets the
    // ray through although its bounding rectangle contains it.
    EXPECT_EQ(canvas.Raycast({102.0f, 102.0f}), &behind);
}

TEST_F(RoundedRectTest, ARadiusLargerThanHalfTheRectMakesAPillInDrawingAndTaps) {
    RoundedRect& frame = Placed();
    // The radius is limited to half the shorter side, here 100 / 2 = 50.
    frame.SetRoundedValue(500.0f);
    frame.SetEnableBorder(false);
    // The ends are half circles of radius 50 around (150, 150) and (250, 150).
    EXPECT_TRUE(frame.HitTest({110.0f, 150.0f}));
    // 42 from the left centre on both axes is about 59.4, outside the half circle; the points
    // tested before and after it are 40 and 49 away, inside.
    EXPECT_FALSE(frame.HitTest({108.0f, 108.0f}));
    EXPECT_TRUE(frame.HitTest({150.0f, 101.0f}));
    // A 100 × 100 middle plus two half circles of radius 50, about 17854. The 1% tolerance leaves
    // room for arcs drawn as straight segments.
    const float pill = 100.0f * 100.0f + std::numbers::pi_v<float> * 50.0f * 50.0f;
    EXPECT_NEAR(OpaqueArea(), pill, pill * 0.01f);
}

TEST_F(RoundedRectTest, TheFillCoversTheRoundedShapeAndTheBorderRingLiesOnItsEdge) {
    RoundedRect& frame = Placed();
    frame.SetEnableBorder(false);
    // Each corner square of side r loses r² less a quarter circle, so four corners lose (4 - π)r²,
    // about 343 for r = 20. The fill should cover about 19657.
    const float corners = (4.0f - std::numbers::pi_v<float>)*20.0f * 20.0f;
    EXPECT_NEAR(OpaqueArea(), 200.0f * 100.0f - corners, 20.0f);

    frame.SetEnableBorder(true);
    frame.SetBorderThickness(6.0f);
    // A clear fill has alpha 0, so OpaqueArea skips its triangles and measures the border alone.
    frame.SetFillColor(engine::Color::Clear());
    // Only the border is opaque now: the rounded shape less the shape 6 further in.
    const float inner = 188.0f * 88.0f - (4.0f - std::numbers::pi_v<float>)*14.0f * 14.0f;
    EXPECT_NEAR(OpaqueArea(), 200.0f * 100.0f - corners - inner, 20.0f);
}

TEST_F(RoundedRectTest, QuadsComeShadowFillBorderAndTheImageTintReachesFillAndBorderOnly) {
    RoundedRect& frame = Placed();
    frame.SetEnableShadow(true);
    frame.SetFillColor({1.0f, 0.0f, 0.0f, 1.0f});
    frame.SetBorderColor({0.0f, 0.0f, 1.0f, 1.0f});
    frame.SetShadowColor({0.0f, 1.0f, 0.0f, 0.5f});
    frame.SetColor({0.5f, 0.5f, 0.5f, 0.5f});
    const engine::DrawList& drawn = Draw();
    // The first triangle of each kind: the fan's first corner is its centre, which is opaque in its colour.
    std::vector<engine::Color> firsts;
    // Indices follow the drawing order, so the first corner of each triangle tells which layer is
    // being drawn. Alpha is set to 1 before comparing, so fading within a layer does not count as
    // a new colour, and repeats in a row collapse into one entry.
    for (std::size_t i = 0; i < drawn.Indices().size(); i += 3) {
        const engine::Color colour =
            drawn.Vertices()[static_cast<std::size_t>(drawn.Indices()[i])].color.WithAlpha(1.0f);
        if (firsts.empty() || !(firsts.back() == colour)) {
            firsts.push_back(colour);
        }
    }
    // Stops the test here when there are fewer entries, as the lines below index into the vector.
    ASSERT_GE(firsts.size(), 3u);
    EXPECT_EQ(firsts[0], engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    // The tint multiplies each channel: red 1 * 0.5 = 0.5. The shadow above keeps its full green.
    EXPECT_EQ(firsts[1], engine::Color(0.5f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(firsts.back(), engine::Color(0.0f, 0.0f, 0.5f, 1.0f));
    const auto opacities = [&](const engine::Color& colour) {
        float most = 0.0f;
        for (const auto& vertex : drawn.Vertices()) {
            if (vertex.color.WithAlpha(1.0f) == colour) {
                most = std::max(most, vertex.color.a);
            }
        }
        return most;
    };
    // The shadow keeps its own alpha of 0.5; a tint would have made it 0.25. The fill's 0.5 comes
    // from 1 * 0.5.
    EXPECT_FLOAT_EQ(opacities({0.0f, 1.0f, 0.0f, 1.0f}), 0.5f);
    EXPECT_FLOAT_EQ(opacities({0.5f, 0.0f, 0.0f, 1.0f}), 0.5f);
}

TEST_F(RoundedRectTest, TheShadowReachesHalfTheBlurPastTheRectMovedByItsOffset) {
    RoundedRect& frame = Placed();
    frame.SetEnableBorder(false);
    frame.SetEnableShadow(true);
    frame.SetShadowBlur(30.0f);
    frame.SetShadowOffset({10.0f, -20.0f});
    const auto bounds = [&] {
        const engine::DrawList& drawn = Draw();
        // The limits start inverted so that the first vertex replaces them all. Every vertex
        // counts, even a fully faded one, which is why the bounds reach the outer end of the fade.
        Vector2 low(1e9f, 1e9f);
        Vector2 high(-1e9f, -1e9f);
        for (const auto& vertex : drawn.Vertices()) {
            low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
            high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
        }
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    // The shadow reaches 15 past the rect moved 10 right and 20 down; the fill's smoothed edge 1 past it.
    engine::Rect drawn = bounds();
    EXPECT_NEAR(drawn.x, 100.0f - 15.0f + 10.0f, 0.01f);
    EXPECT_NEAR(drawn.y, 100.0f - 15.0f - 20.0f, 0.01f);
    EXPECT_NEAR(drawn.XMax(), 300.0f + 15.0f + 10.0f, 0.01f);
    // The shadow's top is 200 + 15 - 20 = 195, so the fill's smoothed edge at 201 is the highest
    // point.
    EXPECT_NEAR(drawn.YMax(), 200.0f + 1.0f, 0.01f);
    // A manual scale takes the place of half the blur: the reach becomes 40 instead of 15, so the
    // left side moves to 70 and the right to 350.
    frame.SetManualShadowScale(true);
    frame.SetShadowScale(40.0f);
    drawn = bounds();
    EXPECT_NEAR(drawn.x, 100.0f - 40.0f + 10.0f, 0.01f);
    EXPECT_NEAR(drawn.XMax(), 300.0f + 40.0f + 10.0f, 0.01f);
}

TEST_F(RoundedRectTest, APartialFillDrawsItsPartWithTextureCoordinatesOfTheWholeRect) {
    RoundedRect& frame = Placed();
    frame.SetSprite(engine::Sprite::FromTexture(engine::Texture::Solid(8, 8, engine::Color::White())));
    frame.SetFillStyle(RoundedRect::FillStyle::HorizontalForward);
    frame.SetFillAmount(0.25f);
    // A quarter of the width, 200 * 0.25 = 50, measured from the left edge at -100.
    EXPECT_EQ(frame.FilledRect(), engine::Rect(-100.0f, -50.0f, 50.0f, 100.0f));
    const engine::DrawList& drawn = Draw();
    float left = 1e9f;
    float right = -1e9f;
    float lowestU = 1e9f;
    float highestU = -1e9f;
    for (const auto& batch : drawn.Batches()) {
        for (int i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
            const auto& vertex =
                drawn.Vertices()[static_cast<std::size_t>(drawn.Indices()[static_cast<std::size_t>(i)])];
            left = std::min(left, vertex.position.x);
            right = std::max(right, vertex.position.x);
            // Texture coordinates are read from textured batches alone. Without such a batch the
            // limits keep their starting values and the checks below fail.
            if (batch.texture) {
                lowestU = std::min(lowestU, vertex.uv.x);
                highestU = std::max(highestU, vertex.uv.x);
            }
        }
    }
    // The outer edge is smoothed 1 past 100, whereas the cut at 100 + 50 = 150 has no such margin.
    // The highest u is 50 / 200 = 0.25, so the texture is cropped and not squeezed into the part.
    EXPECT_NEAR(left, 99.0f, 0.01f);
    EXPECT_NEAR(right, 150.0f, 0.01f);
    EXPECT_NEAR(lowestU, 0.0f, 1e-5f);
    EXPECT_NEAR(highestU, 0.25f, 1e-5f);

    struct Case {
        RoundedRect::FillStyle style;
        engine::Rect part;
    };
    const Case cases[] = {
        {RoundedRect::FillStyle::HorizontalBackwards, {50.0f, -50.0f, 50.0f, 100.0f}},
        {RoundedRect::FillStyle::VerticalForward, {-100.0f, -50.0f, 200.0f, 25.0f}},
        {RoundedRect::FillStyle::VerticalBackwards, {-100.0f, 25.0f, 200.0f, 25.0f}},
        {RoundedRect::FillStyle::None, {-100.0f, -50.0f, 200.0f, 100.0f}},
    };
    // The amount is still 0.25. Backwards styles keep the far end, so the horizontal part starts
    // at 100 - 50 = 50 and the vertical one at 50 - 25 = 25; None ignores the amount.
    for (const Case& c : cases) {
        frame.SetFillStyle(c.style);
        EXPECT_EQ(frame.FilledRect(), c.part) << static_cast<int>(c.style);
    }
    // The loop ends on None, which would draw the whole rectangle, so a partial style is set again
    // before the amount goes to 0.
    frame.SetFillStyle(RoundedRect::FillStyle::VerticalForward);
    frame.SetFillAmount(0.0f);
    EXPECT_TRUE(Draw().Vertices().empty());
}

TEST_F(RoundedRectTest, DefaultValuesPutEverySettingBack) {
    RoundedRect& frame = Placed();
    // The values set here differ from the defaults, and Placed has already set the radius to 20,
    // so the checks below pass only if the reset wrote them.
    frame.SetBorderThickness(9.0f);
    frame.SetEnableShadow(true);
    frame.SetEnableBorder(false);
    frame.SetShadowOffset({1.0f, 1.0f});
    frame.SetFillStyle(RoundedRect::FillStyle::VerticalBackwards);
    frame.SetApplySpriteToBorder(true);
    frame.DefaultValues();
    EXPECT_EQ(frame.borderThickness(), 3.0f);
    EXPECT_EQ(frame.roundedValue(), 10.0f);
    EXPECT_FALSE(frame.enableShadow());
    EXPECT_TRUE(frame.enableBorder());
    EXPECT_EQ(frame.shadowOffset(), Vector2(5.0f, -5.0f));
    EXPECT_EQ(frame.shadowColor(), engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(frame.fillStyle(), RoundedRect::FillStyle::None);
    EXPECT_FALSE(frame.applySpriteToBorder());
}

} // namespace
} // namespace varmo
