/*
 * Builds the draw list of a small canvas and checks its vertices, colours, texture coordinates,
 * batches and clips. Draw empties and refills the one list of the fixture, and DrawnBounds and
 * DrawnArea both go through it. A test may therefore read the list after asking for the bounds,
 * but a reference kept from an earlier Draw shows the newest content. Lengths are canvas units, y
 * grows upwards, and a plain image contributes four vertices starting at its lower-left corner.
 */
#include "UiTestScene.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "support/CaseNames.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using engine::DrawList;
using engine::Image;
using engine::Rect;
using engine::Vector2;

class DrawingTest : public UiTestScene {
protected:
    // An image of 200 × 100 with its lower-left corner at canvas point (100, 100).
    Image& Placed() {
        Image& image = AddImage("Image", {0, 0}, {200, 100});
        // With both anchors in the lower-left corner of the canvas, the position is that of the
        // image's centre: (200, 150) less half the size gives (100, 100).
        image.rectTransform().SetAnchors({0, 0}, {0, 0});
        image.rectTransform().SetAnchoredPosition({200, 150});
        return image;
    }

    const DrawList& Draw() {
        // Emptied first, so vertices of an earlier call do not mix with the new ones.
        list.Clear();
        canvas.BuildDrawList(list);
        return list;
    }

    // The axis-aligned bounds of every vertex drawn.
    Rect DrawnBounds() {
        const auto& vertices = Draw().Vertices();
        // These starting values stay if nothing is drawn and give a size of -2e9, so tests for an
        // empty drawing look at the vertex list instead.
        Vector2 low(1e9f, 1e9f);
        Vector2 high(-1e9f, -1e9f);
        for (const auto& vertex : vertices) {
            low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
            high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
        }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // The area covered by the triangles drawn, in canvas units.
    float DrawnArea() {
        const DrawList& drawn = Draw();
        float area = 0.0f;
        // Three indices make a triangle. Adding 2 to i, rather than subtracting from the unsigned
        // size, keeps the loop from running on an empty list.
        for (std::size_t i = 0; i + 2 < drawn.Indices().size(); i += 3) {
            Vector2 a = drawn.Vertices()[static_cast<std::size_t>(drawn.Indices()[i])].position;
            Vector2 b = drawn.Vertices()[static_cast<std::size_t>(drawn.Indices()[i + 1])].position;
            Vector2 c = drawn.Vertices()[static_cast<std::size_t>(drawn.Indices()[i + 2])].position;
            // Half the cross product of two sides; the absolute value makes the winding
            // irrelevant. Corners (0, 0), (4, 0) and (0, 2) give 8 / 2 = 4. Overlapping triangles
            // count twice, so an overlap shows up as too much area.
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }

    DrawList list;
};

TEST_F(DrawingTest, SiblingsDrawInOrderWithTheirColourAndTheGroupsOpacity) {
    Image& back = AddImage("Back", {0, 0}, {100, 100});
    back.SetColor({1, 0, 0, 1});
    Image& front = AddImage("Front", {0, 0}, {50, 50});
    front.SetColor({0, 0, 1, 0.5f});
    canvas.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);

    const DrawList& drawn = Draw();
    // Two images of four vertices: 0 to 3 belong to the back one and 4 to 7 to the front one, the
    // order in which they were added.
    ASSERT_EQ(drawn.Vertices().size(), 8u);
    EXPECT_EQ(drawn.Vertices()[0].color, engine::Color(1, 0, 0, 0.5f));
    // The group's opacity multiplies the colour's own: 0.5 × 0.5 = 0.25, with red, green and blue
    // unchanged.
    EXPECT_EQ(drawn.Vertices()[4].color, engine::Color(0, 0, 1, 0.25f));
    EXPECT_EQ(drawn.Vertices()[4].position, Vector2(540 - 25, 960 - 25));
}

TEST_F(DrawingTest, TransparentGroupsInactiveObjectsAndDisabledGraphicsDrawNothing) {
    Image& hidden = AddImage("Hidden", {0, 0}, {100, 100});
    AddImage("Child", {0, 0}, {10, 10}, &hidden.gameObject());
    auto& group = hidden.gameObject().AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    EXPECT_TRUE(Draw().Vertices().empty());
    group.SetAlpha(1.0f);
    EXPECT_EQ(Draw().Vertices().size(), 8u);
    // Disabling the graphic removes only its own four vertices and the child still draws;
    // deactivating the object below removes the child too.
    hidden.SetEnabled(false);
    EXPECT_EQ(Draw().Vertices().size(), 4u);
    hidden.gameObject().SetActive(false);
    EXPECT_TRUE(Draw().Vertices().empty());
}

TEST_F(DrawingTest, MaskClipsItsDescendantsButNotItself) {
    Image& viewport = AddImage("Viewport", {0, 0}, {200, 200});
    viewport.gameObject().AddComponent<engine::RectMask>();
    AddImage("Row", {0, 0}, {400, 50}, &viewport.gameObject());
    // A sibling added after the masked subtree shows that the clip ends with it.
    AddImage("After", {0, 0}, {10, 10});

    const DrawList& drawn = Draw();
    ASSERT_EQ(drawn.Batches().size(), 3u);
    EXPECT_EQ(drawn.Batches()[0].clipIndex, -1);
    ASSERT_GE(drawn.Batches()[1].clipIndex, 0);
    // The clip is the viewport's own rect, 200 × 200 around (540, 960), although the row inside is
    // 400 wide. An index of -1 marks a batch without a clip.
    EXPECT_EQ(drawn.Clips()[static_cast<std::size_t>(drawn.Batches()[1].clipIndex)],
              Rect(440, 860, 200, 200));
    EXPECT_EQ(drawn.Batches()[2].clipIndex, -1);
}

// Counts how often its mesh is built.
class CountingGraphic : public engine::Graphic {
public:
    using Graphic::Graphic;
    int builds = 0;

protected:
    void BuildMesh(engine::Mesh& mesh) override {
        // Counts the call and then builds the usual mesh, so the graphic still draws normally.
        ++builds;
        Graphic::BuildMesh(mesh);
    }
};

TEST_F(DrawingTest, UnchangedGraphicsKeepTheirMeshAndOnlyFollowMoves) {
    auto& graphic =
        engine::GameObject::Create("Counted", &canvas.gameObject()).AddComponent<CountingGraphic>();
    graphic.rectTransform().SetSizeDelta({200, 100});
    Draw();
    Draw();
    // Two draws in a row share one build.
    EXPECT_EQ(graphic.builds, 1);

    graphic.transform().SetLocalScale({2, 2, 1});
    // Doubled around its centre, the 200 × 100 rect grows to 400 × 200 with its corner at (340,
    // 860). The drawn vertices follow the scale while the build count stays at 1.
    EXPECT_EQ(DrawnBounds(), Rect(340, 860, 400, 200));
    EXPECT_EQ(graphic.builds, 1);

    graphic.SetColor({0, 1, 0, 1});
    EXPECT_EQ(Draw().Vertices()[0].color, engine::Color(0, 1, 0, 1));
    graphic.rectTransform().SetSizeDelta({100, 100});
    Draw();
    // One build for the first draw, one for the new colour and one for the new size.
    EXPECT_EQ(graphic.builds, 3);
}

TEST_F(DrawingTest, HorizontalFillDrawsTheFilledShareFromItsOrigin) {
    Image& image = Placed();
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Horizontal);
    image.SetFillAmount(0.25f);
    EXPECT_EQ(DrawnBounds(), Rect(100, 100, 50, 100));
    // Reads the list left by DrawnBounds. Vertex 2 is the upper-right corner: the texture is cut
    // off at a quarter of its width, not squeezed into the filled part.
    EXPECT_EQ(list.Vertices()[2].uv, Vector2(0.25f, 1.0f));

    image.SetFillOrigin(Image::FillOrigin::Right);
    EXPECT_EQ(DrawnBounds(), Rect(250, 100, 50, 100));
    // Filling from the right shows the last quarter of the texture, so the lower-left vertex
    // starts at 0.75.
    EXPECT_EQ(list.Vertices()[0].uv, Vector2(0.75f, 0.0f));

    image.SetFillMethod(Image::FillMethod::Vertical);
    image.SetFillOrigin(Image::FillOrigin::Top);
    // A quarter of the height of 100 is 25, measured down from the upper edge at 200.
    EXPECT_EQ(DrawnBounds(), Rect(100, 175, 200, 25));
    image.SetFillAmount(0.0f);
    EXPECT_TRUE(Draw().Vertices().empty());
}

// One radial fill and what it should cover. The name becomes part of the test's name, so it must
// be unique and free of spaces and punctuation.
struct RadialCase {
    const char* name;
    Image::FillOrigin origin;
    bool clockwise;
    float amount;
    float expectedArea; // of the 200 × 100 rect
    Rect expectedBounds;
};
using testsupport::PrintTo;

class RadialFill : public DrawingTest, public ::testing::WithParamInterface<RadialCase> {};

// The sweep is even in the rect's own proportions: an eighth from the top reaches the upper-right corner.
INSTANTIATE_TEST_SUITE_P(
    Cases, RadialFill,
    ::testing::Values(
        RadialCase{"QuarterFromTopClockwise", Image::FillOrigin::Top, true, 0.25f, 5000, {200, 150, 100, 50}},
        RadialCase{
            "QuarterFromTopAnticlockwise", Image::FillOrigin::Top, false, 0.25f, 5000, {100, 150, 100, 50}},
        RadialCase{
            "HalfFromBottomClockwise", Image::FillOrigin::Bottom, true, 0.5f, 10000, {100, 100, 100, 100}},
        RadialCase{"EighthFromTopClockwise", Image::FillOrigin::Top, true, 0.125f, 2500, {200, 150, 100, 50}},
        RadialCase{
            "ThreeQuartersFromRight", Image::FillOrigin::Right, false, 0.75f, 15000, {100, 100, 200, 100}},
        RadialCase{"Whole", Image::FillOrigin::Left, true, 1.0f, 20000, {100, 100, 200, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(RadialFill, SweepCoversItsShareOfTheRect) {
    const RadialCase& c = GetParam();
    Image& image = Placed();
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    image.SetFillAmount(c.amount);
    // Area and bounds complement each other. The quarters clockwise and anticlockwise both cover
    // 5000 and differ only in their bounds, while three quarters has the same bounds as the whole
    // and differs only in area. The eighth is the triangle (200, 150), (200, 200), (300, 200): 100
    // × 50 / 2 = 2500.
    EXPECT_NEAR(DrawnArea(), c.expectedArea, 0.5f);
    Rect bounds = DrawnBounds();
    EXPECT_NEAR(bounds.x, c.expectedBounds.x, 1e-3);
    EXPECT_NEAR(bounds.y, c.expectedBounds.y, 1e-3);
    EXPECT_NEAR(bounds.width, c.expectedBounds.width, 1e-3);
    EXPECT_NEAR(bounds.height, c.expectedBounds.height, 1e-3);
}

TEST_F(DrawingTest, SlicedImageKeepsItsBorderAndSpritesTexture) {
    auto texture = engine::Texture::Solid(40, 40, engine::Color::White());
    auto sprite = std::make_shared<engine::Sprite>(texture, Rect(0, 0, 40, 40), Vector2(0.5f, 0.5f), 100.0f,
                                                   engine::SpriteBorder{10, 10, 10, 10});
    Image& image = Placed();
    image.SetSprite(sprite);
    image.SetType(Image::Type::Sliced);
    const DrawList& drawn = Draw();
    ASSERT_EQ(drawn.Batches().size(), 1u);
    EXPECT_EQ(drawn.Batches()[0].texture, texture.get());
    // The borders cut the image into three columns and three rows, and each of the nine pieces has
    // its own four vertices instead of sharing corners.
    EXPECT_EQ(drawn.Vertices().size(), 9u * 4u);
    // The lower-left corner piece: 10 units of the rect over 10 pixels (a quarter) of the texture.
    EXPECT_EQ(drawn.Vertices()[2].position, Vector2(110, 110));
    EXPECT_EQ(drawn.Vertices()[2].uv, Vector2(0.25f, 0.25f));
    // The sprite's size is reported as its own 40 × 40, whatever rect it is stretched over.
    EXPECT_EQ(image.SpriteSize(), Vector2(40, 40));
}

TEST_F(DrawingTest, PreservedAspectFitsTheSpriteInsideTheRect) {
    auto sprite = engine::Sprite::FromTexture(engine::Texture::Solid(50, 50, engine::Color::White()));
    Image& image = Placed();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    // A square sprite in a 200 × 100 rect is limited by the height, so it becomes 100 × 100 and is
    // centred, leaving 50 units free on either side.
    EXPECT_EQ(DrawnBounds(), Rect(150, 100, 100, 100));
}

TEST_F(DrawingTest, RawImageShowsItsUvRectOfTheTexture) {
    auto texture = engine::Texture::Solid(8, 8, engine::Color::White());
    auto& raw = canvas.gameObject().AddComponent<engine::RawImage>();
    // Without a texture the raw image adds no vertices at all.
    EXPECT_TRUE(Draw().Vertices().empty());
    raw.SetTexture(texture);
    // Picks the right half of the texture, so the first vertex starts at u = 0.5.
    raw.SetUvRect({0.5f, 0, 0.5f, 1});
    const DrawList& drawn = Draw();
    ASSERT_EQ(drawn.Vertices().size(), 4u);
    EXPECT_EQ(drawn.Batches()[0].texture, texture.get());
    EXPECT_EQ(drawn.Vertices()[0].uv, Vector2(0.5f, 0));
    // The component sits on the canvas object itself and so covers the whole canvas, up to its
    // upper-right corner.
    EXPECT_EQ(drawn.Vertices()[2].position, Vector2(1080, 1920));
}

} // namespace
