#include "engine/text/FontLibrary.h"
#include "engine/text/RichTextParser.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextShaper.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A text without spaces, as pasted into an answer or a name: wrapping it must cost time in proportion to its
// length. The figure per byte should stay flat as the length grows.
void LongWordLayout(benchmark::State& state) {
    const std::string word(static_cast<std::size_t>(state.range(0)), 'w');
    const auto runs = engine::RichTextParser::Parse(word, engine::FontStyle::Regular, 36.0f, nullptr);
    engine::FontLibrary& fonts = engine::TextShaper::Shared().Fonts();
    for (auto _ : state) {
        engine::TextLayout layout(runs, fonts, 1.0f, 600);
        benchmark::DoNotOptimize(layout.Lines().size());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LongWordLayout)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

} // namespace
