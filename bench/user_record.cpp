/*
 * Measures the user data service on an embedded database: setup of a returning user, reads from a
 * 500-entry record, and a long run of payments. Each benchmark builds a UserRecordBench, puts the
 * record in place before the state loop, and repeats the service call inside it. Asynchronous
 * calls go through Wait, which runs application frames until the task completes, so the timings of
 * setup and payment include those frames. The reads return directly and need none.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/backend/services/DbService.h"
#include "game/backend/services/ErrorService.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/model/ContentDocument.h"
#include "platform/accounts/SignedInUserSource.h"
#include "platform/content/LocalContentBundles.h"
#include "platform/database/SqliteRealtimeDatabase.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/game/support/FixedConnectivityCheck.h"
#include "tests/game/support/RecordingAnalytics.h"
#include "tests/game/support/RecordingSnackBar.h"
#include "tests/game/support/RecordingTimerClock.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using varmo::DbService;
using varmo::DefaultBookData;
using varmo::DefaultUserData;
using varmo::LoginTypeEnum;

const std::filesystem::path ContentFolder = VARMO_TEST_CONTENT_DIR;
// Each id is also the name of a node in the stored record, and the benches that use the list pass
// one DefaultBookData per id.
const std::vector<std::string> BookIds = {"AmberGate", "GreyTide", "SilverOwl", "QuietHeir", "Almanac"};

// The id has to match the "users/reader" node and the id passed to the setup call.
class OneUser : public platform::SignedInUserSource {
public:
    std::optional<std::string> SignedInUserId() const override { return "reader"; }
};

// The user data service on the embedded database in a fresh folder, signed in as "reader".
class UserRecordBench {
public:
    // The process id in the folder name keeps parallel runs apart. Within one process the name is
    // the same for each bench, so only one may exist at a time.
    UserRecordBench(DefaultUserData user, std::vector<std::string> bookIds,
                    std::vector<DefaultBookData> books)
        : _folder(std::filesystem::temp_directory_path() / ("varmo-bench-" + std::to_string(getpid()))) {
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        std::filesystem::create_directories(_folder);
        varmo::PlayerPrefsHandler::Bind(_settings);
        _database = std::make_shared<platform::SqliteRealtimeDatabase>(_folder / "database.sqlite",
                                                                       std::nullopt, _users);
        _content.emplace(platform::ContentCatalog::Load(ContentFolder), _folder / "content-cache");
        // Built last, because it takes the database root and the content created just above.
        service.emplace(_errorService, std::move(bookIds), _database->Root(), std::move(user),
                        std::move(books), _timers, *_content);
    }
    ~UserRecordBench() {
        // Members are destroyed in reverse order of declaration, so the service, declared first,
        // would otherwise outlive the database and content it was built on. The database handle is
        // dropped before its folder is removed, and the handler is reset while _settings still
        // exists.
        service.reset();
        _content.reset();
        _database.reset();
        varmo::PlayerPrefsHandler::Reset();
        std::filesystem::remove_all(_folder);
    }

    // Tasks continue only while frames run, so the loop has to drive the application itself. It
    // does not end for a task that never completes, including a default-constructed one. Result()
    // then rethrows a failure, so a failed step stops the benchmark instead of being timed.
    template <class T> void Wait(const engine::Task<T>& task) {
        while (!task.IsCompleted()) {
            _app.RunFrames(1);
        }
        task.Result();
    }
    platform::DatabaseReference UserNode() const { return _database->Root().Child("users/reader"); }

    // Optional so that the constructor body can create it after the database and content, and the
    // destructor can end it before them.
    std::optional<DbService> service;

private:
    std::filesystem::path _folder;
    engine::Application _app;
    platform::MemorySettingsStore _settings;
    OneUser _users;
    std::shared_ptr<platform::SqliteRealtimeDatabase> _database;
    std::optional<platform::LocalContentBundles> _content;
    varmo::test::RecordingSnackBar _snackBar;
    varmo::test::RecordingAnalytics _analytics;
    varmo::test::FixedConnectivityCheck _connectivity;
    varmo::test::RecordingTimerClock _timers;
    // Must stay below the members named in its initializer, since members are constructed in order
    // of declaration.
    varmo::ErrorService _errorService{_snackBar, _analytics, _connectivity, _app.Scenes()};
};

// The whole record of a returning user: every default key of the account and of each book, stored.
nlohmann::json StoredRecord(const DefaultUserData& user, const DefaultBookData& book) {
    nlohmann::json record;
    for (const auto& item : user.data) {
        record["data"][item.key] = item.value;
    }
    // Set after the loop, so a default with the same key cannot replace it.
    record["data"]["exist"] = "1";
    for (const auto& item : user.timers) {
        record["timers"][item.key] = item.value;
    }
    for (const std::string& bookId : BookIds) {
        for (const auto& item : book.data) {
            record[bookId][item.key] = item.value;
        }
        for (const auto& item : book.answers) {
            // The key is turned into a string so that the answers form a JSON object; a numeric
            // index would make an array.
            record[bookId]["answers"][std::to_string(item.key)] = item.value;
        }
    }
    return record;
}

void SetupReturningUserWithFiveBooks(benchmark::State& state) {
    const auto user =
        varmo::ContentDocument::Load<DefaultUserData>(ContentFolder / "data" / "DefaultUserData.json");
    const auto book =
        varmo::ContentDocument::Load<DefaultBookData>(ContentFolder / "data" / "DefaultBookData.json");
    UserRecordBench bench(user, BookIds, std::vector<DefaultBookData>(BookIds.size(), book));
    // The record is stored before the loop, so this write is not timed.
    bench.Wait(bench.UserNode().SetRawJsonValueAsync(StoredRecord(user, book).dump()));
    for (auto _ : state) {
        // Later iterations repeat the setup on the same service and record; only the first meets a
        // service that was not set up before.
        bench.Wait(bench.service->SetupDatabaseForAuthorizedUser(LoginTypeEnum::SignInExisting, "reader"));
    }
    // With 10 user values, 2 timers and 3 values plus 4 answers per book, this gives 10 + 2 + 5 *
    // 7 = 47. The added "exist" key is not counted.
    state.counters["entries"] = static_cast<double>(
        user.data.size() + user.timers.size() + BookIds.size() * (book.data.size() + book.answers.size()));
}
// The function runs anew for each repetition, with a new bench and folder, and only aggregates
// such as mean and median are printed.
BENCHMARK(SetupReturningUserWithFiveBooks)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// A record of 500 entries, each a five-element list, with the two balances among them.
class FiveHundredEntries {
public:
    FiveHundredEntries() {
        DefaultUserData user;
        user.data = {{"crystal", "0"}, {"lamp", "1"}};
        // The two balances count towards the 500, so the loop adds 498 entries, "entry0" to
        // "entry497". Only those go into keys, so the read benchmarks never ask for a balance.
        for (int entry = 0; user.data.size() < 500; ++entry) {
            keys.push_back("entry" + std::to_string(entry));
            user.data.emplace_back(keys.back(), "0|1|2|3|4");
        }
        bench.emplace(std::move(user), std::vector<std::string>{}, std::vector<DefaultBookData>{});
        bench->Wait(bench->service->SetupDatabaseForAuthorizedUser(LoginTypeEnum::Register, "reader"));
    }

    std::vector<std::string> keys;
    std::optional<UserRecordBench> bench;
};

void GetDbEntryOnFiveHundredEntries(benchmark::State& state) {
    FiveHundredEntries record;
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(record.bench->service->GetDbEntry(record.keys[next]));
        // Steps through all the keys and wraps from index 497 to 0, so the result does not hang on
        // one entry's position.
        next = (next + 1) % record.keys.size();
    }
}
BENCHMARK(GetDbEntryOnFiveHundredEntries);

// What the facade's integer-list read does on top: the entry decoded as a barred int list.
void GetDbEntryAsIntListOnFiveHundredEntries(benchmark::State& state) {
    FiveHundredEntries record;
    std::size_t next = 0;
    for (auto _ : state) {
        // The key rotation matches the plain read benchmark, so the difference between the two
        // times is the cost of decoding "0|1|2|3|4".
        benchmark::DoNotOptimize(varmo::DataConvertExtentions::BarredStringToIntArray(
            *record.bench->service->GetDbEntry(record.keys[next])));
        next = (next + 1) % record.keys.size();
    }
}
BENCHMARK(GetDbEntryAsIntListOnFiveHundredEntries);

} // namespace

// The shop-like money path: one crystal answer paid 10,000 times, each a durable debit read from and written
// to the embedded database, with its bookkeeping ("spentCrystal", the cashback timer) after it.
void PayForAnAnswerTenThousandTimes(benchmark::State& state) {
    constexpr int payments = 10000;
    constexpr int price = 10;
    const auto user =
        varmo::ContentDocument::Load<DefaultUserData>(ContentFolder / "data" / "DefaultUserData.json");
    const auto book =
        varmo::ContentDocument::Load<DefaultBookData>(ContentFolder / "data" / "DefaultBookData.json");
    UserRecordBench bench(user, BookIds, std::vector<DefaultBookData>(BookIds.size(), book));
    nlohmann::json record = StoredRecord(user, book);
    // 10000 * 10 * 1000 = 100,000,000, which fits a 32-bit int. The payments take 100,000 in
    // total, so the balance cannot run out.
    record["data"]["crystal"] = std::to_string(payments * price * 1000);
    bench.Wait(bench.UserNode().SetRawJsonValueAsync(record.dump()));
    bench.Wait(bench.service->SetupDatabaseForAuthorizedUser(LoginTypeEnum::SignInExisting, "reader"));
    for (auto _ : state) {
        for (int payment = 0; payment < payments; ++payment) {
            // Each payment completes before the next starts, so the debits never overlap.
            bench.Wait(bench.service->TryMinusDatabaseEntryValuteAsync("crystal", price));
        }
    }
    state.counters["payments"] = payments;
    // The rate is payments per second and kInvert turns it over: 20 seconds for 10,000 payments
    // shows as 0.002.
    state.counters["seconds per payment"] = benchmark::Counter(
        static_cast<double>(payments) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}
// One iteration already holds all the payments. Real time also counts waiting that uses no CPU.
BENCHMARK(PayForAnAnswerTenThousandTimes)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
