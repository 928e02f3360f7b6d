/*
 * Checks that a sprite cut down to its visible pixels still measures and draws like the whole
 * picture. Painted makes the source textures for most tests. The table test compares the trimmed
 * size and placement with plain arithmetic, and the edge tests cover an empty picture and a copy
 * with a border. The drawing fixture renders the untrimmed and the trimmed sprite through the same
 * scene and compares where orange pixels appear in the captured frames.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/support/FrameCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "support/TemporaryFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Rect;
using engine::Sprite;
using engine::Texture;
using engine::Vector2;

// A picture of width × height, transparent but for a block of half-transparent orange at column left, row top
// (rows from the top), of size blockWidth × blockHeight.
struct Picture {
    const char* name;
    int width;
    int height;
    int left;
    int top;
    int blockWidth;
    int blockHeight;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Picture& picture, std::ostream* out) {
    *out << picture.name;
}

// The block must lie wholly inside the picture, since the loops write to the buffer without
// clipping.
std::shared_ptr<Texture> Painted(const Picture& picture) {
    // The zero fill makes every pixel transparent to begin with. The cast comes first so that the
    // whole product is computed in size_t.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(picture.width) * picture.height * 4, 0);
    for (int row = picture.top; row < picture.top + picture.blockHeight; ++row) {
        for (int column = picture.left; column < picture.left + picture.blockWidth; ++column) {
            // Four bytes a pixel, row after row: in a picture 60 wide, row 5, column 35 starts at
            // byte (5 × 60 + 35) × 4 = 1340.
            std::uint8_t* pixel =
                pixels.data() + (static_cast<std::size_t>(row) * picture.width + column) * 4;
            pixel[0] = 255;
            pixel[1] = 128;
            pixel[2] = 0;
            pixel[3] = 200;
        }
    }
    return std::make_shared<Texture>(picture.width, picture.height, std::move(pixels), picture.name);
}

class SpriteTrim : public ::testing::TestWithParam<Picture> {};

// The blocks are placed so that the margin meets different edges: free on all sides, against the
// left and bottom, against the top right corner, and a block that fills the picture and leaves
// nothing to remove.
INSTANTIATE_TEST_SUITE_P(Pictures, SpriteTrim,
                         ::testing::Values(Picture{"BlockOffCentre", 60, 40, 35, 5, 10, 20},
                                           Picture{"BlockInTheCorner", 60, 40, 0, 30, 8, 10},
                                           Picture{"OnePixel", 30, 30, 29, 0, 1, 1},
                                           Picture{"NothingToCut", 20, 10, 0, 0, 20, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SpriteTrim, KeepsOnlyWhatShowsButSizesAndPlacesLikeTheWholePicture) {
    const Picture& picture = GetParam();
    auto whole = Painted(picture);
    std::shared_ptr<Sprite> trimmed = Sprite::TrimmedFromTexture(whole, {0.25f, 0.75f}, 50.0f);
    EXPECT_EQ(trimmed->FullSize(),
              Vector2(static_cast<float>(picture.width), static_cast<float>(picture.height)));
    // FullSize is in pixels and WorldSize in units: at 50 pixels a unit, 60 × 40 becomes 1.2 ×
    // 0.8.
    EXPECT_EQ(trimmed->WorldSize(), trimmed->FullSize() / 50.0f);
    EXPECT_EQ(trimmed->Pivot(), Vector2(0.25f, 0.75f));
    // Two transparent pixels stay round what shows, where the picture has room for them.
    const int keptWidth =
        std::min(picture.left + picture.blockWidth + 2, picture.width) - std::max(picture.left - 2, 0);
    const int keptHeight =
        std::min(picture.top + picture.blockHeight + 2, picture.height) - std::max(picture.top - 2, 0);
    EXPECT_EQ(trimmed->GetTexture().Width(), keptWidth);
    EXPECT_EQ(trimmed->GetTexture().Height(), keptHeight);
    // A picture that loses nothing must not count as trimmed: NothingToCut keeps min(22, 20) - 0 =
    // 20 columns and all 10 rows.
    EXPECT_EQ(trimmed->IsTrimmed(), keptWidth != picture.width || keptHeight != picture.height);
    // The kept pixels go where they were: the block's lower-left corner, in units of a 600 × 400 area.
    const Rect area(100.0f, 0.0f, picture.width * 10.0f, picture.height * 10.0f);
    const Rect kept = trimmed->KeptPart(area);
    // The area starts at x 100 so that a lost offset would show. BlockOffCentre begins at 100 + 33
    // × 10 = 430.
    EXPECT_FLOAT_EQ(kept.x, area.x + std::max(picture.left - 2, 0) * 10.0f);
    // Picture rows count down from the top but the area's y grows upwards, so the offset is the
    // number of rows cut off below. For BlockOffCentre that is 40 - 27 = 13 rows, or 130 units.
    EXPECT_FLOAT_EQ(
        kept.y,
        area.y + (picture.height - std::min(picture.top + picture.blockHeight + 2, picture.height)) * 10.0f);
    EXPECT_FLOAT_EQ(kept.width, keptWidth * 10.0f);
}

TEST(SpriteTrimEdgeTest, AFullyTransparentPictureKeepsOnePixel) {
    auto empty = std::make_shared<Texture>(40, 30, std::vector<std::uint8_t>(40 * 30 * 4, 0));
    auto trimmed = Sprite::TrimmedFromTexture(empty);
    // With no visible pixel there are no bounds to cut to, and a texture cannot have a side of
    // zero, so one pixel remains while FullSize still reports the original picture.
    EXPECT_EQ(trimmed->GetTexture().Width(), 1);
    EXPECT_EQ(trimmed->GetTexture().Height(), 1);
    EXPECT_EQ(trimmed->FullSize(), Vector2(40, 30));
}

TEST(SpriteTrimEdgeTest, ABorderedCopyKeepsTheTrim) {
    auto trimmed = Sprite::TrimmedFromTexture(Painted({"Block", 60, 40, 35, 5, 10, 20}));
    auto bordered = trimmed->WithBorder({2, 2, 2, 2});
    // The kept texture is only 14 × 24 here, so the copy has to carry over the 60 × 40 size and
    // the placement as well as the pixels.
    EXPECT_EQ(bordered->FullSize(), trimmed->FullSize());
    EXPECT_EQ(bordered->KeptPart(Rect(0, 0, 60, 40)), trimmed->KeptPart(Rect(0, 0, 60, 40)));
    EXPECT_EQ(bordered->Border(), (engine::SpriteBorder{2, 2, 2, 2}));
}

// Where the orange shows in a frame: the bounds of the pixels where red clearly beats blue.
Rect OrangeBounds(const Texture& frame) {
    // The bounds start inside out so that the first matching pixel sets all four. If none matches,
    // the result has a negative size, such as -120 × -90 for a 120 × 90 frame.
    int left = frame.Width();
    int right = -1;
    int top = frame.Height();
    int bottom = -1;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const Color pixel = frame.PixelAt(x, y);
            // The grey background has equal red and blue and never passes. The orange, blended at
            // alpha 200/255 over that grey, has red near 0.89 and blue near 0.11, well past the
            // margin.
            if (pixel.r > pixel.b + 0.3f) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // The last column and row are inclusive, hence the + 1: columns 35 to 44 make a width of 10.
    // The y of this rectangle counts from the top of the frame.
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left + 1),
            static_cast<float>(bottom - top + 1)};
}

// Compares the four edges instead of position and size, because a pixel of error in each of those
// could add up to two at the far edge.
void ExpectWithinAPixel(Rect drawn, Rect expected) {
    EXPECT_NEAR(drawn.x, expected.x, 1.0f);
    EXPECT_NEAR(drawn.y, expected.y, 1.0f);
    EXPECT_NEAR(drawn.XMax(), expected.XMax(), 1.0f);
    EXPECT_NEAR(drawn.YMax(), expected.YMax(), 1.0f);
}

// A world sprite or an interface image drawn over a grey background, first from the whole picture, then from
// its trimmed copy: what shows lands in the same place. (Scaling resamples the cut texture a fraction of a
// pixel apart, so the blend of the edge may differ slightly.)
class TrimmedDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<engine::HeadlessBackend>(120, 90);
        // Taken before the move, which leaves the local unique_ptr empty. The application owns the
        // backend from then on.
        headless = backend.get();
        app.SetBackend(std::move(backend));
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        // The value is half the view's height: 9 units over 90 pixels gives ten pixels a unit.
        camera.SetOrthographicSize(4.5f);
        camera.SetBackgroundColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
        world = &engine::GameObject::Create("World").AddComponent<engine::SpriteRenderer>();
        engine::Canvas& canvas = engine::Canvas::Create("Canvas", 1);
        engine::GameObject& imageObject = engine::GameObject::Create("Image", &canvas.gameObject());
        image = &imageObject.AddComponent<engine::Image>();
        // The same 3:2 shape as the 60 × 40 picture, so its pixels stay square at 30 canvas units
        // each.
        image->rectTransform().SetSizeDelta({1800, 1200});
    }

    // The two pointers only choose where the sprite goes: the one that is not null gets it and the
    // other is emptied. That way the orange in the frame has a single source.
    Rect Shown(engine::SpriteRenderer* renderer, engine::Image* shown,
               const std::shared_ptr<Sprite>& sprite) {
        world->SetSprite(renderer ? sprite : nullptr);
        image->SetSprite(shown ? sprite : nullptr);
        // Clearing the sprite is not enough, because an image without one is drawn as a plain
        // rectangle and would cover the world sprite.
        image->SetEnabled(shown != nullptr);
        app.RunFrames(1);
        return OrangeBounds(*engine::testing::CaptureFrame(*headless, folder / "frame.png"));
    }

    engine::Application app;
    engine::HeadlessBackend* headless = nullptr;
    engine::SpriteRenderer* world = nullptr;
    engine::Image* image = nullptr;
    testsupport::TemporaryFolder folder;
};

TEST_F(TrimmedDrawingTest, WhatShowsLandsWhereTheWholePictureShowsIt) {
    auto whole = Painted({"Block", 60, 40, 35, 5, 10, 20});
    // Ten pixels a unit: the world sprite covers half the frame's width.
    auto untrimmed = Sprite::FromTexture(whole, {0.3f, 0.6f}, 10.0f);
    auto trimmed = Sprite::TrimmedFromTexture(whole, {0.3f, 0.6f}, 10.0f);
    // Without a real cut, the comparison below would set two whole pictures against each other and
    // prove nothing.
    ASSERT_TRUE(trimmed->IsTrimmed());
    for (bool inWorld : {true, false}) {
        SCOPED_TRACE(inWorld ? "world sprite" : "interface image");
        engine::SpriteRenderer* renderer = inWorld ? world : nullptr;
        engine::Image* shown = inWorld ? nullptr : image;
        const Rect expected = Shown(renderer, shown, untrimmed);
        // Two frames without any orange would agree with each other, so the reference frame must
        // first be shown to contain some.
        ASSERT_GT(expected.width, 4.0f);
        ASSERT_GT(expected.height, 4.0f);
        ExpectWithinAPixel(Shown(renderer, shown, trimmed), expected);
    }
}

} // namespace
