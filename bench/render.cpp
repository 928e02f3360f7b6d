/*
 * Measures what a frame costs on a screen crowded with images and labels, in three states: built
 * from nothing, left alone, and with one image recoloured. Each benchmark makes its own
 * WidgetScreen and passes it to DrawFrame, which runs the application and then asks the headless
 * scene to render. The text shaper is shared by the whole process, so its cache is emptied for
 * cold runs, while the other two benchmarks read its running count as a difference.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/text/TextShaper.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

constexpr int widgetCount = 500;
constexpr int labelCount = 100;

// A phone screen of 500 widgets in a grid: 400 images (plain and sprite-textured) and 100 text labels, each
// label with its own text.
struct WidgetScreen {
    WidgetScreen() {
        auto backend = std::make_unique<engine::HeadlessBackend>();
        // Taken before the move below: the application then owns the backend, and this plain
        // pointer is usable only while app keeps it.
        headless = backend.get();
        app.SetBackend(std::move(backend));
        engine::Canvas& canvas = engine::Canvas::Create("Canvas");
        auto sprite =
            engine::Sprite::FromTexture(engine::Texture::Solid(64, 64, engine::Color(0.8f, 0.6f, 0.2f)));
        for (int index = 0; index < widgetCount; ++index) {
            engine::RectTransform& rect = engine::RectTransform::Create("Widget", canvas.gameObject());
            rect.SetSize({200.0f, 70.0f});
            // Five columns 215 apart run from x = -430 to 430, and 100 rows step down by 18 from y
            // = 900 to -882. Widgets are 70 high, so neighbouring rows overlap. Index 7 falls in
            // column 2, row 1, at (0, 882).
            rect.SetAnchoredPosition({-430.0f + 215.0f * static_cast<float>(index % 5),
                                      900.0f - 18.0f * static_cast<float>(index / 5)});
            if (index % 5 == 2) {
                engine::Text& label = rect.gameObject().AddComponent<engine::Text>();
                label.SetText("Метка " + std::to_string(index) + " label");
                label.SetFontSize(30.0f);
            } else {
                engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
                if (!firstImage) {
                    firstImage = engine::Ref<engine::Image>(image);
                }
                image.SetColor(engine::Color(0.1f + 0.001f * static_cast<float>(index), 0.3f, 0.5f, 0.8f));
                // Index 0 is both the first image and an even one, so the image that is recoloured
                // later is a textured one.
                if (index % 2 == 0) {
                    image.SetSprite(sprite);
                }
            }
        }
    }

    engine::Application app;
    engine::HeadlessBackend* headless = nullptr;
    engine::Ref<engine::Image> firstImage;
};

// One frame as a screenshot would see it: the frame runs, then the headless surface is drawn if it changed.
void DrawFrame(WidgetScreen& screen) {
    screen.app.RunFrames(1);
    screen.headless->Scene().RenderFrame();
}

void FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Without this, labels shaped in an earlier iteration could come from the cache, and the
        // frame would not be a true first one.
        engine::TextShaper::Shared().ClearCache();
        auto screen = std::make_unique<WidgetScreen>();
        state.ResumeTiming();
        DrawFrame(*screen);
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstFrame)->Unit(benchmark::kMillisecond);

void SteadyFrame(benchmark::State& state) {
    WidgetScreen screen;
    screen.app.RunFrames(2);
    std::uint64_t shapesBefore = engine::TextShaper::Shared().ShapeCount();
    std::uint64_t drawnBefore = screen.headless->Scene().DrawnFrameCount();
    for (auto _ : state) {
        DrawFrame(screen);
    }
    auto frames = static_cast<double>(state.iterations());
    // Zero here means that no label was shaped again while the screen stood still.
    state.counters["shapes_per_frame"] =
        static_cast<double>(engine::TextShaper::Shared().ShapeCount() - shapesBefore) / frames;
    state.counters["rasterised_per_frame"] =
        static_cast<double>(screen.headless->Scene().DrawnFrameCount() - drawnBefore) / frames;
}
BENCHMARK(SteadyFrame)->Unit(benchmark::kMicrosecond);

// One image changes colour every frame: the whole frame is drawn again, no text is shaped again.
void FrameWithOneChange(benchmark::State& state) {
    WidgetScreen screen;
    screen.app.RunFrames(2);
    std::uint64_t shapesBefore = engine::TextShaper::Shared().ShapeCount();
    float shade = 0.0f;
    for (auto _ : state) {
        // The shade climbs by 0.01 and drops to 0 once past 0.9, so two successive frames never
        // carry the same colour.
        shade = shade > 0.9f ? 0.0f : shade + 0.01f;
        screen.firstImage->SetColor(engine::Color(shade, 0.2f, 0.2f));
        DrawFrame(screen);
    }
    state.counters["shapes_per_frame"] =
        static_cast<double>(engine::TextShaper::Shared().ShapeCount() - shapesBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(FrameWithOneChange)->Unit(benchmark::kMillisecond);

} // namespace
