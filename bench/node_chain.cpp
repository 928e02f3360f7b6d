#include "engine/core/Log.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/story/NodeWalker.h"
#include "game/story/nodes/BaseNode.h"
#include "platform/settings/MemorySettingsStore.h"
#include "game/support/GraphBuilder.h"

#include <benchmark/benchmark.h>

namespace {

// A sub-chapter of 10,000 resume marks in a row, each moving on at once: the cost of one node step
// (entering, recording the resume point, following the port) without any scene around it.
void BM_WalkTenThousandNodesThatMoveOnAtOnce(benchmark::State& state) {
    constexpr int chain = 10'000;
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    platform::MemorySettingsStore settings;
    varmo::PlayerPrefsHandler::Bind(settings);
    varmo::PlayerPrefsHandler::BindCurrentBookName([] { return std::string("Amber Gate"); });

    varmo::test::GraphBuilder builder("Amber Gate0Rus0");
    for (int index = 0; index < chain; ++index) {
        builder.Step("H_HEmptyNode", index, index + 1);
    }
    builder.Node("I_DEndSubChapterNode", chain);
    const std::unique_ptr<varmo::ChapterGraph> graph = builder.Build();

    for (auto _ : state) {
        varmo::NodeWalker::Enter(graph->NodeAt(0));
    }
    benchmark::DoNotOptimize(settings.GetInt("nodeAmber Gate"));
    state.SetItemsProcessed(state.iterations() * chain);
    varmo::PlayerPrefsHandler::Reset();
}
BENCHMARK(BM_WalkTenThousandNodesThatMoveOnAtOnce)->Unit(benchmark::kMillisecond);

} // namespace
