// Figures of the device settings store: a read (served from memory) and a written-through write.
#include "platform/settings/SqliteSettingsStore.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace {

void SettingsRead(benchmark::State& state) {
    testsupport::TemporaryFolder folder;
    // Declared after the folder, so the store is destroyed first, before the directory that holds
    // its file.
    platform::SqliteSettingsStore store((folder / "settings.sqlite"));
    for (int book = 0; book < 200; ++book) {
        store.SetInt("node" + std::to_string(book), book);
    }
    for (auto _ : state) {
        // The key is among the 200 stored above, so this times a hit returning 150, not the -1
        // fallback.
        benchmark::DoNotOptimize(store.GetInt("node150", -1));
    }
}
BENCHMARK(SettingsRead)->Repetitions(5)->ReportAggregatesOnly(true);

void SettingsWrite(benchmark::State& state) {
    testsupport::TemporaryFolder folder;
    platform::SqliteSettingsStore store((folder / "settings.sqlite"));
    int value = 0;
    for (auto _ : state) {
        // One key is overwritten with a growing number, so no write repeats the stored value.
        store.SetInt("node", ++value);
    }
}
BENCHMARK(SettingsWrite)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace
