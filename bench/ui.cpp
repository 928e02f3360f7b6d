/*
 * Times layout and draw-list building for a nested menu screen. One benchmark lays out and lists a
 * freshly built Screen; the other lets the layout settle for two frames, then repeats frames in
 * which nothing is changed. CountedLabel keeps a process-wide tally of measuring calls, from which
 * the second benchmark reports how much measuring the timed frames caused.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using engine::GameObject;

// A label stand-in that counts how often layout measures it, so a steady frame can show it measured nothing.
class CountedLabel : public engine::Behaviour, public engine::LayoutSource {
public:
    explicit CountedLabel(GameObject& owner) : Behaviour(owner) { engine::RectTransform::Of(owner); }
    // Constant sizes keep text shaping out of the figures; what matters here is that the call is
    // counted.
    engine::LayoutSizes MeasureWidth() override {
        ++measures;
        return {-1.0f, 120.0f, -1.0f};
    }
    engine::LayoutSizes MeasureHeight(float) override {
        ++measures;
        return {-1.0f, 40.0f, -1.0f};
    }
    // Shared by all labels and never reset, so a reader must compare two values taken before and
    // after the work of interest.
    static inline long measures = 0;
};

// A menu screen: a column (sized by a fitter) of rows, each a row image with a label and four buttons that
// carry an icon; 50 rows make 501 objects.
struct Screen {
    // Declared first so that it exists before the constructor body creates any object, and is
    // destroyed after the other members.
    engine::Application app;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* column = nullptr;
    engine::DrawList list;

    Screen() {
        GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        canvas = &engine::Canvas::Create("Canvas");
        GameObject& columnObject = GameObject::Create("Column", &canvas->gameObject());
        column = &engine::RectTransform::Of(columnObject);
        // The height of 100 is only a starting value: the fitter below sizes the column from its
        // rows' preferred heights.
        column->SetSizeDelta({1000, 100});
        auto& vertical = columnObject.AddComponent<engine::VerticalLayoutGroup>();
        vertical.SetSpacing(8);
        vertical.SetChildForceExpand(true, false);
        columnObject.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
            engine::ContentSizeFitter::Fit::PreferredSize);
        // Each pass adds 10 objects: the row, its label, four buttons and four icons. 50 x 10 plus
        // the column gives 501; the canvas and the event system are outside that count.
        for (int row = 0; row < 50; ++row) {
            GameObject& line = GameObject::Create("Row", &columnObject);
            line.AddComponent<engine::Image>().SetColor({0.2f, 0.2f, 0.25f, 1.0f});
            auto& horizontal = line.AddComponent<engine::HorizontalLayoutGroup>();
            horizontal.SetPadding({10, 10, 10, 10});
            horizontal.SetSpacing(10);
            GameObject::Create("Label", &line).AddComponent<CountedLabel>();
            for (int item = 0; item < 4; ++item) {
                GameObject& button = GameObject::Create("Button", &line);
                button.AddComponent<engine::Image>();
                button.AddComponent<engine::Button>();
                button.AddComponent<engine::LayoutElement>().SetPreferredSize(150, 60);
                GameObject& icon = GameObject::Create("Icon", &button);
                auto& image = icon.AddComponent<engine::Image>();
                image.rectTransform().SetSizeDelta({40, 40});
                // Keeps the icon from catching the pointer in place of the button beneath it.
                image.SetRaycastTarget(false);
            }
        }
    }
};

void FirstLayoutAndDrawList(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>();
        state.ResumeTiming();
        // Called directly instead of through RunFrames, so the figure leaves out the rest of a
        // frame's work. It has to come before BuildDrawList, so that the list is built from
        // finished rectangles.
        engine::LayoutRebuilder::RebuildPending();
        screen->list.Clear();
        screen->canvas->BuildDrawList(screen->list);
        benchmark::DoNotOptimize(screen->list.Vertices().data());
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

void SteadyFrame(benchmark::State& state) {
    Screen screen;
    screen.app.RunFrames(2);
    screen.list.Clear();
    screen.canvas->BuildDrawList(screen.list);
    long measuresBefore = CountedLabel::measures;
    for (auto _ : state) {
        screen.app.RunFrames(1);
        // Emptied before each build, so the vertex count reported at the end belongs to a single
        // build.
        screen.list.Clear();
        screen.canvas->BuildDrawList(screen.list);
        benchmark::DoNotOptimize(screen.list.Vertices().data());
    }
    // A total over all timed frames, not an average. Measuring done during the two warm-up frames
    // is already in measuresBefore and so drops out.
    state.counters["layoutMeasures"] = static_cast<double>(CountedLabel::measures - measuresBefore);
    state.counters["vertices"] = static_cast<double>(screen.list.Vertices().size());
}
BENCHMARK(SteadyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
