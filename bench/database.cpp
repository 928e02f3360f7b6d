// Figures of the embedded realtime database: a durable write and the read of a 500-leaf user record,
// on the store itself and through the asynchronous database the game calls (worker and main-thread hop),
// and the cost of hostile paths and values as they grow.
#include "engine/core/Application.h"
#include "platform/accounts/SignedInUserSource.h"
#include "platform/database/DatabaseReference.h"
#include "platform/database/JsonTreeStore.h"
#include "platform/database/SqliteRealtimeDatabase.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using nlohmann::json;
using platform::DatabasePath;
using platform::JsonTreeStore;

constexpr int recordLeaves = 500;

// The database's access rules let the benchmark act as the owner of users/u1.
class BenchmarkUser : public platform::SignedInUserSource {
public:
    std::optional<std::string> SignedInUserId() const override { return "u1"; }
};

// Shaped like a user record: data and timers entries, then per-book fields and answers.
json UserRecord() {
    json record;
    for (int leaf = 0; leaf < recordLeaves; ++leaf) {
        const int book = leaf / 100;
        if (leaf < 40) {
            record["data"]["entry" + std::to_string(leaf)] = std::to_string(leaf);
        } else if (leaf < 50) {
            record["timers"]["timer" + std::to_string(leaf)] = 1700000000 + leaf;
        } else if (leaf % 5 == 0) {
            record["book" + std::to_string(book)]["answers"][std::to_string(leaf % 100)] = "0|1|0|0";
        } else {
            record["book" + std::to_string(book)]["field" + std::to_string(leaf)] = "1|2|3|4|5";
        }
    }
    return record;
}

template <class T> void Await(engine::Application& app, const engine::Task<T>& task) {
    while (!task.IsCompleted()) {
        app.RunFrames(1);
    }
    task.Result();
}

void DurableWriteOnTheStore(benchmark::State& state) {
    testsupport::TemporaryFolder folder;
    JsonTreeStore store((folder / "database.sqlite"));
    const auto path = DatabasePath::Parse("users/u1/data/crystal");
    int value = 0;
    for (auto _ : state) {
        store.Write(path, std::to_string(++value), nullptr);
    }
}
BENCHMARK(DurableWriteOnTheStore)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void DurableWriteThroughTheDatabase(benchmark::State& state) {
    engine::Application app;
    testsupport::TemporaryFolder folder;
    BenchmarkUser user;
    auto database =
        std::make_shared<platform::SqliteRealtimeDatabase>((folder / "database.sqlite"), std::nullopt, user);
    const auto crystal = database->Root().Child("users/u1/data/crystal");
    int value = 0;
    for (auto _ : state) {
        Await(app, crystal.SetValueAsync(std::to_string(++value)));
    }
}
BENCHMARK(DurableWriteThroughTheDatabase)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void ReadUserRecordOnTheStore(benchmark::State& state) {
    testsupport::TemporaryFolder folder;
    JsonTreeStore store((folder / "database.sqlite"));
    const auto path = DatabasePath::Parse("users/u1");
    store.Write(path, UserRecord(), nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Read(path));
    }
}
BENCHMARK(ReadUserRecordOnTheStore)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void ReadUserRecordThroughTheDatabase(benchmark::State& state) {
    engine::Application app;
    testsupport::TemporaryFolder folder;
    BenchmarkUser user;
    auto database =
        std::make_shared<platform::SqliteRealtimeDatabase>((folder / "database.sqlite"), std::nullopt, user);
    const auto record = database->Root().Child("users/u1");
    Await(app, record.SetValueAsync(UserRecord()));
    for (auto _ : state) {
        Await(app, record.GetValueAsync());
    }
}
BENCHMARK(ReadUserRecordThroughTheDatabase)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Hostile inputs are refused in time linear in their size: a path of state.range(0) keys (5,000 keys once
// took seconds and 20,000 overflowed the stack).
void RefusingAPathOfManyKeys(benchmark::State& state) {
    std::string path = "k";
    for (std::int64_t key = 1; key < state.range(0); ++key) {
        path += "/k";
    }
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(DatabasePath::Parse(path));
        } catch (const std::exception&) {
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(RefusingAPathOfManyKeys)->Range(5000, 80000)->Complexity()->Unit(benchmark::kMicrosecond);

// A value nested state.range(0) levels deep, refused before anything is written.
void RefusingADeepValue(benchmark::State& state) {
    testsupport::TemporaryFolder folder;
    JsonTreeStore store((folder / "database.sqlite"));
    json value = "leaf";
    for (std::int64_t level = 0; level < state.range(0); ++level) {
        value = json{{"k", std::move(value)}};
    }
    const auto path = DatabasePath::Parse("users/u1/deep");
    for (auto _ : state) {
        try {
            store.Write(path, value, nullptr);
        } catch (const std::exception&) {
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(RefusingADeepValue)->Range(1000, 16000)->Complexity()->Unit(benchmark::kMicrosecond);

// A value of state.range(0) sibling keys written and read back in one go.
void WritingAndReadingAWideValue(benchmark::State& state) {
    testsupport::TemporaryFolder folder;
    JsonTreeStore store((folder / "database.sqlite"));
    json value = json::object();
    for (std::int64_t key = 0; key < state.range(0); ++key) {
        value["key" + std::to_string(key)] = key;
    }
    const auto path = DatabasePath::Parse("users/u1/wide");
    for (auto _ : state) {
        store.Write(path, value, nullptr);
        benchmark::DoNotOptimize(store.Read(path));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(WritingAndReadingAWideValue)->Range(1000, 8000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
