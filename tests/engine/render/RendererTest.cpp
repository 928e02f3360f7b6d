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
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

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
    // At its own size, in the lower left corner.
    AddRect(list, texture.get(), Rect(0, 0, 2, 2), Color::White());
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
    EXPECT_EQ(renderer.PixelAt(1, 3), Color::White());
    EXPECT_EQ(renderer.SizedCopyCount(), 0);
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

// Pieces that share an edge, at window sizes that put the edges between pixels: a sliced panel, a bar made
// of two halves that meet in the middle, and a filled bar over its track. None may leave a pixel between.
struct WindowSize {
    int width;
    int height;
};

void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

class SeamTest : public ::testing::TestWithParam<WindowSize> {};

INSTANTIATE_TEST_SUITE_P(WindowSizes, SeamTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{413, 733}, WindowSize{601, 1067},
                                           WindowSize{777, 1381}, WindowSize{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_P(SeamTest, SharedEdgesLeaveNoGap) {
    engine::Application app;
    auto backend = std::make_unique<engine::HeadlessBackend>(GetParam().width, GetParam().height);
    engine::HeadlessBackend& headless = *backend;
    app.SetBackend(std::move(backend));
    engine::Canvas& canvas = engine::Canvas::Create("Canvas");
    auto place = [&canvas](const char* name, Vector2 position, Vector2 size) -> engine::Image& {
        engine::Image& image =
            engine::GameObject::Create(name, &canvas.gameObject()).AddComponent<engine::Image>();
        image.rectTransform().SetAnchors({0, 0}, {0, 0});
        image.rectTransform().SetPivot({0, 0});
        image.rectTransform().SetAnchoredPosition(position);
        image.rectTransform().SetSizeDelta(size);
        return image;
    };
    auto white =
        std::make_shared<engine::Sprite>(Texture::Solid(40, 40, Color::White()), Rect(0, 0, 40, 40),
                                         Vector2(0.5f, 0.5f), 100.0f, engine::SpriteBorder{10, 10, 10, 10});
    engine::Image& panel = place("Panel", {100.3f, 200.7f}, {600.5f, 400.3f});
    panel.SetSprite(white);
    panel.SetType(engine::Image::Type::Sliced);
    place("LeftHalf", {100.3f, 800.4f}, {300.35f, 60.2f});
    place("RightHalf", {400.65f, 800.4f}, {300.2f, 60.2f});
    engine::Image& track = place("Track", {100.3f, 1000.6f}, {600.5f, 40.3f});
    track.SetColor(Color(0.2f, 0.2f, 0.2f, 1.0f));
    engine::Image& fill = place("Fill", {100.3f, 1000.6f}, {600.5f, 40.3f});
    fill.SetSprite(white);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.63f);
    app.RunFrames(1);
    testsupport::TemporaryFolder folder;
    auto frame = engine::testing::CaptureFrame(headless, folder / "seams.png");
    // Every pixel well inside each piece is lit: none of the black background shows between pieces.
    for (const char* name : {"Panel", "LeftHalf", "Fill"}) {
        engine::GameObject* object = canvas.gameObject().Find(name);
        ASSERT_NE(object, nullptr);
        Rect bounds = engine::RectTransform::Of(*object).CanvasBounds();
        if (std::string(name) == "LeftHalf") {
            // The two halves together.
            bounds.width = 600.5f;
        } else if (std::string(name) == "Fill") {
            bounds.width *= 0.63f;
        }
        const engine::ScreenMapping mapping = canvas.Mapping();
        const Vector2 low = mapping.ToScreen({bounds.x, bounds.YMax()});
        const Vector2 high = mapping.ToScreen({bounds.XMax(), bounds.y});
        int dark = 0;
        for (int y = static_cast<int>(low.y) + 2; y < static_cast<int>(high.y) - 1; ++y) {
            for (int x = static_cast<int>(low.x) + 2; x < static_cast<int>(high.x) - 1; ++x) {
                dark += frame->PixelAt(x, y).r < 0.9f ? 1 : 0;
            }
        }
        EXPECT_EQ(dark, 0) << name;
    }
}

// A typed line over a still stage: the frame starts from the snapshot of the passes below the one that
// changed, and its pixels are those of a frame drawn from scratch.
TEST_F(HeadlessSceneTest, AFrameStartedFromTheSnapshotOfStillPassesMatchesOneDrawnWhole) {
    engine::Canvas& lower = engine::Canvas::Create("Lower", 1);
    engine::Image& still =
        engine::GameObject::Create("Still", &lower.gameObject()).AddComponent<engine::Image>();
    still.rectTransform().SetSizeDelta({600, 600});
    still.SetColor(green);
    engine::Canvas& upper = engine::Canvas::Create("Upper", 2);
    engine::Image& moving =
        engine::GameObject::Create("Moving", &upper.gameObject()).AddComponent<engine::Image>();
    moving.rectTransform().SetSizeDelta({200, 200});
    moving.SetColor(Color(1, 1, 1, 0.5f));
    engine::SceneRenderer& scene = headless->Scene();
    for (float x : {-300.0f, -100.0f, 150.0f}) {
        moving.rectTransform().SetAnchoredPosition({x, 0});
        app.RunFrames(1);
        ASSERT_TRUE(scene.RenderFrame());
    }
    const std::uint64_t passesBefore = scene.DrawnPassCount();
    moving.rectTransform().SetAnchoredPosition({300, 100});
    app.RunFrames(1);
    ASSERT_TRUE(scene.RenderFrame());
    // Only the upper canvas was drawn: the world and the lower canvas came from the snapshot.
    EXPECT_EQ(scene.DrawnPassCount() - passesBefore, 1u);
    const std::vector<std::uint8_t> fromSnapshot(scene.GetRenderer().Pixels().begin(),
                                                 scene.GetRenderer().Pixels().end());
    ASSERT_TRUE(scene.RenderFrame(true));
    const std::vector<std::uint8_t> whole(scene.GetRenderer().Pixels().begin(),
                                          scene.GetRenderer().Pixels().end());
    EXPECT_EQ(fromSnapshot, whole);
}

// A picture is drawn from a copy at the size it is drawn: at once when it is new, and at a new size once that
// size has held a frame (until then it is drawn scaled, as each step of a zoom is). The copy lands in the
// same place with nearly the same pixels as SDL's scaled drawing, and is made once.
TEST_F(HeadlessSceneTest, APictureIsDrawnFromOneCopyAtTheSizeItHolds) {
    auto gradient = std::make_shared<Texture>(
        2, 2, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    // Four units, forty pixels, a side, in the middle of the frame: red at the top left, green at the top
    // right; first at half that size.
    sprite->SetSprite(engine::Sprite::FromTexture(gradient, {0.5f, 0.5f}, 0.5f));
    sprite->SetColor(Color::White());
    sprite->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    engine::Renderer& renderer = headless->Scene().GetRenderer();
    ASSERT_TRUE(headless->Scene().RenderFrame(true));
    EXPECT_EQ(renderer.SizedCopyCount(), 1);
    sprite->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(headless->Scene().RenderFrame(true));
    const std::vector<std::uint8_t> scaled(renderer.Pixels().begin(), renderer.Pixels().end());
    EXPECT_EQ(renderer.SizedCopyCount(), 1);
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(headless->Scene().RenderFrame(true));
    }
    EXPECT_EQ(renderer.SizedCopyCount(), 2);
    const std::vector<std::uint8_t> copied(renderer.Pixels().begin(), renderer.Pixels().end());
    EXPECT_GT(renderer.PixelAt(16, 8).r, renderer.PixelAt(16, 8).g);
    ASSERT_EQ(copied.size(), scaled.size());
    int far = 0;
    for (std::size_t index = 0; index < copied.size(); ++index) {
        far += std::abs(copied[index] - scaled[index]) > 24 ? 1 : 0;
    }
    EXPECT_LT(far, static_cast<int>(copied.size() / 50));
    // Mirrored, it is the same copy drawn the other way round.
    sprite->SetFlipX(true);
    ASSERT_TRUE(headless->Scene().RenderFrame(true));
    EXPECT_EQ(renderer.SizedCopyCount(), 2);
    EXPECT_GT(renderer.PixelAt(16, 8).g, renderer.PixelAt(16, 8).r);
}

// A picture that moves by parts of a pixel grows and shrinks by a pixel as its edges round: it is drawn from
// the one copy all the way, and gets a copy of its exact size once it holds still.
TEST_F(HeadlessSceneTest, APictureMovingBetweenPixelsKeepsItsCopyUntilItStops) {
    // Ten and a half pixels a side, so its two rounded edges move at different frames.
    sprite->SetColor(Color::White());
    sprite->transform().SetLocalScale({1.05f, 1.05f, 1.0f});
    engine::Renderer& renderer = headless->Scene().GetRenderer();
    ASSERT_TRUE(headless->Scene().RenderFrame(true));
    ASSERT_EQ(renderer.SizedCopyCount(), 1);
    // From x 26.75 to 37.25, ten pixels once rounded; then 0.3 of a pixel to the right each frame, to 29.45
    // and 39.95: eleven pixels from x 29.
    for (int step = 1; step <= 9; ++step) {
        sprite->transform().SetPosition({0.03f * static_cast<float>(step), 0.0f, 0.0f});
        ASSERT_TRUE(headless->Scene().RenderFrame(true));
    }
    EXPECT_EQ(renderer.SizedCopyCount(), 1);
    EXPECT_EQ(renderer.PixelAt(28, 24), blue);
    EXPECT_EQ(renderer.PixelAt(29, 24), Color::White());
    for (int frame = 0; frame < 10; ++frame) {
        ASSERT_TRUE(headless->Scene().RenderFrame(true));
    }
    EXPECT_EQ(renderer.SizedCopyCount(), 2);
    EXPECT_EQ(renderer.PixelAt(28, 24), blue);
    EXPECT_EQ(renderer.PixelAt(29, 24), Color::White());
    EXPECT_EQ(renderer.PixelAt(39, 24), Color::White());
    EXPECT_EQ(renderer.PixelAt(40, 24), blue);
}
} // namespace
