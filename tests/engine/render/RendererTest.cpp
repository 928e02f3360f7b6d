#include "engine/render/Renderer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/WindowBackend.h"
#include "engine/support/FrameCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

using engine::Color;
using engine::DrawList;
using engine::Rect;
using engine::Renderer;
using engine::ScreenMapping;
using engine::Texture;
using engine::Vector2;

constexpr Color red(1, 0, 0, 1);
constexpr Color green(0, 1, 0, 1);
constexpr Color blue(0, 0, 1, 1);

void AddRect(DrawList& list, const Texture* texture, Rect rect, Color color) {
    const Vector2 corners[4] = {rect.Min(), {rect.XMax(), rect.y}, rect.Max(), {rect.x, rect.YMax()}};
    list.AddQuad(texture, corners, color);
}

TEST(RendererTest, TextureRowsFromTheTopLandAtTheTopOfTheFrame) {
    // Top row red, bottom row blue: drawn over the whole frame, red must come out on top.
    auto texture = std::make_shared<Texture>(1, 2, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255});
    Renderer renderer(4, 4);
    DrawList list;
    AddRect(list, texture.get(), Rect(0, 0, 4, 4), Color::White());
    renderer.Clear(Color::Black());
    renderer.Draw(list, ScreenMapping{1.0f, {0.0f, 4.0f}});
    EXPECT_EQ(renderer.PixelAt(1, 0), red);
    EXPECT_EQ(renderer.PixelAt(1, 3), blue);
}

TEST(RendererTest, QuadsShowTheirTextureTheRightWayRoundHoweverTheyAreMade) {
    // Texture corners: top-left red, top-right green, bottom-left blue, bottom-right white.
    auto texture = std::make_shared<Texture>(
        2, 2, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    const Vector2 bottomLeft(0, 0), bottomRight(4, 0), topRight(4, 4), topLeft(0, 4);
    struct Case {
        const char* what;
        Vector2 corners[4]; // drawn with texture coordinates (0, 0), (1, 0), (1, 1), (0, 1) in this order
        std::vector<int> indices;
        Color expectedTopLeft, expectedTopRight, expectedBottomLeft, expectedBottomRight;
    };
    const Case cases[] = {
        {"upright, diagonal rising",
         {bottomLeft, bottomRight, topRight, topLeft},
         {0, 1, 2, 0, 2, 3},
         red,
         green,
         blue,
         Color::White()},
        {"upright, diagonal falling",
         {bottomLeft, bottomRight, topRight, topLeft},
         {3, 0, 1, 3, 1, 2},
         red,
         green,
         blue,
         Color::White()},
        {"mirrored sideways",
         {bottomRight, bottomLeft, topLeft, topRight},
         {0, 1, 2, 0, 2, 3},
         green,
         red,
         Color::White(),
         blue},
        {"upside down",
         {topLeft, topRight, bottomRight, bottomLeft},
         {0, 1, 2, 0, 2, 3},
         blue,
         Color::White(),
         red,
         green},
        {"turned half round",
         {topRight, topLeft, bottomLeft, bottomRight},
         {0, 1, 2, 0, 2, 3},
         Color::White(),
         blue,
         green,
         red},
    };
    for (const Case& item : cases) {
        const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        std::vector<engine::Vertex> vertices;
        for (int corner = 0; corner < 4; ++corner) {
            vertices.push_back({item.corners[corner], Color::White(), uv[corner]});
        }
        Renderer renderer(4, 4);
        DrawList list;
        list.AddTriangles(texture.get(), vertices, item.indices);
        renderer.Clear(Color::Black());
        renderer.Draw(list, ScreenMapping{1.0f, {0.0f, 4.0f}});
        EXPECT_EQ(renderer.PixelAt(0, 0), item.expectedTopLeft) << item.what;
        EXPECT_EQ(renderer.PixelAt(3, 0), item.expectedTopRight) << item.what;
        EXPECT_EQ(renderer.PixelAt(0, 3), item.expectedBottomLeft) << item.what;
        EXPECT_EQ(renderer.PixelAt(3, 3), item.expectedBottomRight) << item.what;
    }
}

TEST(RendererTest, MapsUnitsWithTheScaleAndTheOriginAndTints) {
    Renderer renderer(20, 20);
    DrawList list;
    AddRect(list, nullptr, Rect(0, 0, 2, 2), green);
    renderer.Clear(Color::Black());
    // Unit (0, 0) at pixel (10, 10), five pixels a unit: the square covers x 10..20 and y 0..10.
    renderer.Draw(list, ScreenMapping{5.0f, {10.0f, 10.0f}});
    EXPECT_EQ(renderer.PixelAt(15, 5), green);
    EXPECT_EQ(renderer.PixelAt(5, 5), Color::Black());
    EXPECT_EQ(renderer.PixelAt(15, 15), Color::Black());
}

TEST(RendererTest, ClipsBatchesToTheirClipRectangle) {
    Renderer renderer(10, 10);
    DrawList list;
    list.PushClip(Rect(0, 0, 5, 10));
    AddRect(list, nullptr, Rect(0, 0, 10, 10), red);
    list.PopClip();
    renderer.Clear(Color::Black());
    renderer.Draw(list, ScreenMapping{1.0f, {0.0f, 10.0f}});
    EXPECT_EQ(renderer.PixelAt(2, 5), red);
    EXPECT_EQ(renderer.PixelAt(7, 5), Color::Black());
}

TEST(RendererTest, UploadsATextureOnceUntilItsPixelsChange) {
    auto texture = Texture::Solid(2, 2, red);
    Renderer renderer(4, 4);
    DrawList list;
    AddRect(list, texture.get(), Rect(0, 0, 4, 4), Color::White());
    ScreenMapping mapping{1.0f, {0.0f, 4.0f}};
    for (int frame = 0; frame < 3; ++frame) {
        renderer.Clear(Color::Black());
        renderer.Draw(list, mapping);
    }
    EXPECT_EQ(renderer.UploadCount(), 1);
    texture->SetPixels(2, 2, std::vector<std::uint8_t>(16, 255));
    renderer.Clear(Color::Black());
    renderer.Draw(list, mapping);
    EXPECT_EQ(renderer.UploadCount(), 2);
    EXPECT_EQ(renderer.PixelAt(2, 2), Color::White());
}

// A camera over a small world with one square sprite in the middle.
class HeadlessSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<engine::HeadlessBackend>(64, 48);
        headless = backend.get();
        app.SetBackend(std::move(backend));
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(2.4f);
        camera->SetBackgroundColor(blue);
        engine::GameObject& square = engine::GameObject::Create("Square");
        sprite = &square.AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(engine::Sprite::FromTexture(Texture::Solid(100, 100, Color::White())));
        sprite->SetColor(red);
    }

    engine::Application app;
    engine::HeadlessBackend* headless = nullptr;
    engine::Camera* camera = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    testsupport::TemporaryFolder folder;
};

TEST_F(HeadlessSceneTest, ScreenshotIsAPngOfTheFrameSize) {
    app.RunFrames(1);
    auto frame = engine::testing::CaptureFrame(*headless, folder / "frame.png");
    EXPECT_TRUE(engine::testing::HasPngSignature(folder / "frame.png"));
    ASSERT_EQ(frame->Width(), 64);
    ASSERT_EQ(frame->Height(), 48);
    // One unit is ten pixels here: the sprite covers the middle 10 × 10, the background the rest.
    EXPECT_EQ(frame->PixelAt(32, 24), red);
    EXPECT_EQ(frame->PixelAt(2, 2), blue);
}

TEST_F(HeadlessSceneTest, ScreenshotPixelsFollowAColourChange) {
    app.RunFrames(1);
    auto before = engine::testing::CaptureFrame(*headless, folder / "before.png");
    sprite->SetColor(green);
    auto after = engine::testing::CaptureFrame(*headless, folder / "after.png");
    EXPECT_EQ(before->PixelAt(32, 24), red);
    EXPECT_EQ(after->PixelAt(32, 24), green);
    EXPECT_EQ(after->PixelAt(2, 2), blue);
}

TEST_F(HeadlessSceneTest, DrawsOnlyForAScreenshotOfAFrameThatChanged) {
    app.RunFrames(10);
    EXPECT_EQ(headless->Scene().DrawnFrameCount(), 0u);
    engine::testing::CaptureFrame(*headless, folder / "first.png");
    engine::testing::CaptureFrame(*headless, folder / "same.png");
    EXPECT_EQ(headless->Scene().DrawnFrameCount(), 1u);
    sprite->transform().SetPosition({0.5f, 0.0f});
    app.RunFrames(1);
    EXPECT_EQ(headless->Scene().DrawnFrameCount(), 1u);
    engine::testing::CaptureFrame(*headless, folder / "moved.png");
    EXPECT_EQ(headless->Scene().DrawnFrameCount(), 2u);
    std::vector<std::uint8_t> black(100 * 100 * 4, 0);
    for (std::size_t alpha = 3; alpha < black.size(); alpha += 4) {
        black[alpha] = 255;
    }
    sprite->sprite()->GetTexture().SetPixels(100, 100, std::move(black));
    auto frame = engine::testing::CaptureFrame(*headless, folder / "black.png");
    EXPECT_EQ(headless->Scene().DrawnFrameCount(), 3u);
    EXPECT_EQ(frame->PixelAt(37, 24), Color::Black());
}

TEST_F(HeadlessSceneTest, FollowsASizeChangeAndTellsTheApplication) {
    headless->SetSize(32, 24);
    app.RunFrames(1);
    EXPECT_EQ(app.ScreenWidth(), 32);
    EXPECT_EQ(app.ScreenHeight(), 24);
    auto frame = engine::testing::CaptureFrame(*headless, folder / "small.png");
    EXPECT_EQ(frame->Width(), 32);
    EXPECT_EQ(frame->PixelAt(16, 12), red);
}

TEST_F(HeadlessSceneTest, InterfaceDrawsOverTheWorldLetterboxed) {
    // 540 × 1080 is taller than the canvas's 9:16: half scale, with 60-pixel bars above and below.
    headless->SetSize(540, 1080);
    engine::Canvas& canvas = engine::Canvas::Create("Canvas");
    engine::RectTransform& panel = engine::RectTransform::Create("Panel", canvas.gameObject());
    panel.SetSize({200.0f, 200.0f});
    panel.gameObject().AddComponent<engine::Image>().SetColor(green);
    engine::RectTransform& caption = engine::RectTransform::Create("Caption", canvas.gameObject());
    caption.SetSize({1080.0f, 200.0f});
    caption.SetAnchoredPosition({0.0f, 600.0f});
    engine::Text& text = caption.gameObject().AddComponent<engine::Text>();
    text.SetText("ЖЖЖ");
    text.SetFontSize(160.0f);
    camera->SetOrthographicSize(54.0f);
    app.RunFrames(1);
    auto frame = engine::testing::CaptureFrame(*headless, folder / "interface.png");
    EXPECT_EQ(frame->PixelAt(270, 540), green);
    EXPECT_EQ(frame->PixelAt(270 + 60, 540), blue);
    // Canvas y 960 + 600 is 300 screen pixels above the centre; the caption spans 100 pixels around it.
    int lit = 0;
    for (int y = 190; y < 290; ++y) {
        for (int x = 0; x < 540; ++x) {
            engine::Color pixel = frame->PixelAt(x, y);
            lit += pixel.r > 0.9f && pixel.g > 0.9f ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 500);
    EXPECT_EQ(frame->PixelAt(10, 30), blue);
}

TEST_F(HeadlessSceneTest, WindowShowsTheSamePixelsAsHeadless) {
    std::unique_ptr<engine::WindowBackend> window;
    try {
        window = std::make_unique<engine::WindowBackend>(engine::WindowSettings{"test", 64, 48, false});
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "no window can be opened here: " << error.what();
    }
    sprite->transform().SetLocalRotation(30.0f);
    app.RunFrames(1);
    auto headlessFrame = engine::testing::CaptureFrame(*headless, folder / "headless.png");
    window->PollInput(app);
    auto windowFrame = engine::testing::CaptureFrame(*window, folder / "window.png");
    ASSERT_EQ(windowFrame->Width(), headlessFrame->Width());
    ASSERT_EQ(windowFrame->Height(), headlessFrame->Height());
    EXPECT_TRUE(std::equal(windowFrame->Pixels().begin(), windowFrame->Pixels().end(),
                           headlessFrame->Pixels().begin()));
    EXPECT_EQ(windowFrame->PixelAt(32, 24), red);
}

} // namespace
