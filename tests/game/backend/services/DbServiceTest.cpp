/*
 * Runs DbService against a database kept in memory and checks sign-in, the currency counters, list
 * entries, support messages, moving a record to another user, and loading the content catalogues.
 * A user test signs in first, since the user id decides which record the entries belong to, then
 * drives a call to its end with bench.Await. The results are compared in several places: the
 * stored record, the service's own copy read through GetDbEntry, the list of raised currency keys,
 * the log and the messages shown. Rules added to the database make chosen calls fail, and a
 * latency makes operations overlap.
 */
#include "game/backend/services/DbService.h"

#include "engine/async/Awaitables.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/TranslationContext.h"
#include "game/model/ContentFormatError.h"
#include "game/support/BackendHarness.h"
#include "game/support/MockContentBundles.h"
#include "game/support/RecordingTimerClock.h"
#include "platform/content/ContentCatalog.h"
#include "platform/database/DatabaseException.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;
using platform::DatabaseCall;
using platform::DatabasePath;

// Fixture for all tests here. The service is built from bench, timers and content, so those
// members must stay declared above it: C++ builds members in declaration order and destroys them
// in reverse.
class DbServiceTest : public ::testing::Test {
protected:
    void SignIn(LoginTypeEnum loginType, const std::string& userId = "u1") {
        bench.Await(service.SetupDatabaseForAuthorizedUser(loginType, userId));
    }
    // A returning user whose record holds the given data values, signed in with nothing recorded yet.
    void SignInReturningUser(const json& data) {
        // The data passed in by the tests holds balances only, so the flag that marks an existing
        // user is seeded separately. Both must be in place before SignIn.
        bench.memory->Seed("users/u1/data", data);
        bench.memory->Seed("users/u1/data/exist", "1");
        SignIn(LoginTypeEnum::SignInExisting);
        // Sign-in may itself write and raise events. Both records are emptied here so that a later
        // check for no writes or no events speaks only of the call under test.
        bench.memory->ForgetWrites();
        currencyChanges.clear();
    }
    json Stored(const std::string& path) const { return bench.memory->Stored(path); }
    // The rule names one path and the GetValue call, so writes to the same path are not covered by
    // it. Call it after sign-in when sign-in itself has to succeed.
    void FailReadsOf(const std::string& path) {
        bench.database->Fail({DatabasePath::Parse(path), DatabaseCall::GetValue});
    }

    test::BackendHarness bench;
    test::RecordingTimerClock timers;
    ::testing::NiceMock<test::MockContentBundles> content;
    // The book name is also the first part of that book's entry keys: the key "AmberGateitems" is
    // stored at users/u1/AmberGate/items, while plain keys such as "crystal" are stored under
    // users/u1/data.
    DbService service{bench.errorService,
                      {"AmberGate"},
                      bench.Root(),
                      test::BackendHarness::DefaultUser(),
                      {test::BackendHarness::DefaultBook()},
                      timers,
                      content};
    // Keys in the order their events were raised, repeats included.
    std::vector<std::string> currencyChanges;
    // The event is a static member of DbService and so outlives each fixture. The handler captures
    // this, so the subscription has to end with the fixture; being declared after currencyChanges,
    // it is also dropped before the list it fills.
    engine::Event<std::string>::ScopedSubscription currencySubscription =
        DbService::OnValuteChanged.SubscribeScoped(
            [this](std::string key) { currencyChanges.push_back(key); });
};

// The written paths are compared as an ordered list, so moving the flag behind the balances or
// adding another write fails the test. The flag is written too but raises no currency event.
TEST_F(DbServiceTest, RegisterWritesTheExistFlagThenZeroCrystalsAndOneLamp) {
    SignIn(LoginTypeEnum::Register);
    EXPECT_EQ(
        bench.memory->WrittenPaths(),
        (std::vector<std::string>{"users/u1/data/exist", "users/u1/data/crystal", "users/u1/data/lamp"}));
    EXPECT_EQ(Stored("users/u1/data/crystal"), "0");
    EXPECT_EQ(Stored("users/u1/data/lamp"), "1");
    EXPECT_EQ(currencyChanges, (std::vector<std::string>{"crystal", "lamp"}));
}

// Seeds the record by hand because SignInReturningUser clears currencyChanges, which would hide an
// event raised during sign-in. The lamp balance of 0 matters: it counts as a balance the user has
// and must not be turned into the starting 1.
TEST_F(DbServiceTest, AReturningUserWithBalancesGetsNoBalanceWrites) {
    bench.memory->Seed("users/u1/data", {{"crystal", "12"}, {"lamp", "0"}, {"exist", "1"}});
    SignIn(LoginTypeEnum::SignInExisting);
    EXPECT_EQ(service.GetDbEntry("crystal"), "12");
    EXPECT_EQ(service.GetDbEntry("lamp"), "0");
    EXPECT_TRUE(currencyChanges.empty());
}

enum class Counter { Add, Subtract };

// One row of the counter table: the value in the database, the operation on it, and everything the
// operation may change. An empty result stands for a wait that fails, which is different from
// false, a subtraction refused for lack of balance.
struct CounterCase {
    std::string description;
    Counter operation;
    std::string name;
    // JSON rather than a string, so that a row can also seed null for a missing entry or a plain
    // number. The number 4 with -1 added is stored back as the string "3".
    json stored;
    int amount;
    bool readFails;
    std::optional<bool> result; // none: the wait fails
    json storedAfter;
    std::vector<std::string> events;
    // Positive amounts count even when the add fails later, so the row with a failing read still
    // expects 5. A negative amount is not counted.
    int earned;
    // Counts crystals only, and only when the subtraction went through: taking 9 crystals gives 9,
    // taking a lamp leaves 0.
    int spent;
    // The user's total of crystals spent, kept as an entry of its own. It follows the same rule as
    // spent but is text, "0" at the start.
    std::string spentCrystal;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as CounterCase. A failing row is then named by its description.
void PrintTo(const CounterCase& value, std::ostream* os) {
    *os << value.description;
}

class CounterTable : public DbServiceTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTable, StartsFromTheDatabaseValue) {
    const CounterCase& expected = GetParam();
    SignInReturningUser({{"crystal", "50"}, {"lamp", "1"}});
    // Seeded after sign-in on purpose, so the database and the copy loaded by the service
    // disagree. In "subtract to zero" the copy holds 50 crystals and the database 9; taking 9 must
    // give "0", where a counter working from the copy would give "41".
    bench.memory->Seed("users/u1/data/" + expected.name, expected.stored);
    // The failure is set up only now so that the reads made by sign-in are not hit by it.
    if (expected.readFails) {
        FailReadsOf("users/u1/data/" + expected.name);
    }

    std::optional<bool> result;
    if (expected.operation == Counter::Add) {
        // The call runs up to its first real wait before it returns, so the statistic can be
        // checked here with no frame run in between.
        const engine::Task<> add = service.AddDatabaseEntryValuteAsync(expected.name, expected.amount);
        EXPECT_EQ(bench.settings.GetInt("statistics_earned"), expected.earned) << "counted before the read";
        bench.app.RunUntil([&] { return add.IsCompleted(); });
        add.MarkObserved();
        // A fault becomes an empty optional instead of an exception leaving the test body, so
        // failing and succeeding rows share the checks below.
        result = add.IsFaulted() ? std::nullopt : std::optional(true);
    } else {
        // Unlike the add, this task carries a bool. Result() is read only when the task has not
        // faulted, so refusal and failure stay apart.
        const engine::Task<bool> subtract =
            service.TryMinusDatabaseEntryValuteAsync(expected.name, expected.amount);
        bench.app.RunUntil([&] { return subtract.IsCompleted(); });
        subtract.MarkObserved();
        result = subtract.IsFaulted() ? std::nullopt : std::optional(subtract.Result());
    }

    EXPECT_EQ(result, expected.result);
    EXPECT_EQ(Stored("users/u1/data/" + expected.name), expected.storedAfter);
    EXPECT_EQ(currencyChanges, expected.events);
    EXPECT_EQ(bench.settings.GetInt("statistics_earned"), expected.earned);
    EXPECT_EQ(bench.settings.GetInt("statistics_spent"), expected.spent);
    EXPECT_EQ(service.GetDbEntry("spentCrystal"), expected.spentCrystal);
    EXPECT_TRUE(timers.nextTimers.empty()) << "\"spentCrystal\" was 0, so the cashback timer stays";
}

// Shared empty list for rows and comparisons that expect no event.
const std::vector<std::string> NoEvents;

// A missing entry counts as 0, so adding 5 stores "5". A subtraction may reach 0 but not go below
// it: 9 - 9 succeeds, while 9 - 10 returns false and leaves "9". At the edges of int, 2147483647 +
// 1 and 2147483647 - (-1) both fail the wait, but -2147483648 - 1 is an ordinary refusal, since
// the balance is too small anyway. A row without events is also a row whose stored value must not
// change.
INSTANTIATE_TEST_SUITE_P(
    Cases, CounterTable,
    ::testing::Values(
        CounterCase{"add to a missing crystal",
                    Counter::Add,
                    "crystal",
                    nullptr,
                    5,
                    false,
                    true,
                    "5",
                    {"crystal"},
                    5,
                    0,
                    "0"},
        CounterCase{"add with a failing read", Counter::Add, "crystal", "3", 5, true, std::nullopt, "3",
                    NoEvents, 5, 0, "0"},
        CounterCase{"add a negative amount to lamp",
                    Counter::Add,
                    "lamp",
                    4,
                    -1,
                    false,
                    true,
                    "3",
                    {"lamp"},
                    0,
                    0,
                    "0"},
        CounterCase{"subtract below zero", Counter::Subtract, "crystal", "9", 10, false, false, "9", NoEvents,
                    0, 0, "0"},
        CounterCase{"subtract to zero",
                    Counter::Subtract,
                    "crystal",
                    "9",
                    9,
                    false,
                    true,
                    "0",
                    {"crystal"},
                    0,
                    9,
                    "9"},
        CounterCase{"subtract with a failing read", Counter::Subtract, "crystal", "9", 1, true, std::nullopt,
                    "9", NoEvents, 0, 0, "0"},
        CounterCase{
            "subtract a lamp", Counter::Subtract, "lamp", "2", 1, false, true, "1", {"lamp"}, 0, 0, "0"},
        // The balances come from the database: a sum past the 32-bit range fails and writes nothing.
        CounterCase{"add past the largest balance", Counter::Add, "crystal", "2147483647", 1, false,
                    std::nullopt, "2147483647", NoEvents, 1, 0, "0"},
        CounterCase{"subtract a negative amount past the largest balance", Counter::Subtract, "lamp",
                    "2147483647", -1, false, std::nullopt, "2147483647", NoEvents, 0, 0, "0"},
        CounterCase{"subtract from the smallest balance", Counter::Subtract, "crystal", "-2147483648", 1,
                    false, false, "-2147483648", NoEvents, 0, 0, "0"}));

// The timer depends on the total before the purchase. Spending 5 finds a total of 0 and starts
// nothing; spending 3 finds 5 and starts "cashback24h". The total and the statistic then both
// stand at 5 + 3 = 8.
TEST_F(DbServiceTest, TheCashbackTimerStartsOnceCrystalsHaveBeenSpent) {
    SignInReturningUser({{"crystal", "20"}, {"lamp", "1"}});
    EXPECT_TRUE(bench.Await(service.TryMinusDatabaseEntryValuteAsync("crystal", 5)));
    EXPECT_TRUE(timers.nextTimers.empty());
    EXPECT_TRUE(bench.Await(service.TryMinusDatabaseEntryValuteAsync("crystal", 3)));
    EXPECT_EQ(timers.nextTimers, std::vector<std::string>{"cashback24h"});
    EXPECT_EQ(Stored("users/u1/data/spentCrystal"), "8");
    EXPECT_EQ(bench.settings.GetInt("statistics_spent"), 8);
}

// Counter operations read, compute and write, so on one key they must run one after another. Here
// 10 + 5 + 7 - 4 gives 18; if all three read the starting 10, the last write would win and leave
// 15, 17 or 6.
TEST_F(DbServiceTest, OverlappingCounterOperationsOnOneKeyAllApply) {
    SignInReturningUser({{"crystal", "10"}, {"lamp", "1"}});
    // With a delay on database calls the first operation is still under way when the others start.
    // Without it they might simply finish one by one and prove nothing about overlap.
    bench.database->SetLatency(0.05);
    const engine::Task<> first = service.AddDatabaseEntryValuteAsync("crystal", 5);
    const engine::Task<> second = service.AddDatabaseEntryValuteAsync("crystal", 7);
    const engine::Task<bool> third = service.TryMinusDatabaseEntryValuteAsync("crystal", 4);
    // A second key in the same batch, whose result must not be mixed up with the crystals: 1 + 1
    // gives "2".
    const engine::Task<> lamp = service.AddDatabaseEntryValuteAsync("lamp", 1);
    bench.Await(engine::WhenAll(first, second, third, lamp));

    EXPECT_EQ(Stored("users/u1/data/crystal"), "18");
    EXPECT_EQ(service.GetDbEntry("crystal"), "18");
    EXPECT_EQ(Stored("users/u1/data/lamp"), "2");
}

// A list entry is stored as one string, so each change rewrites all its elements. Had both changes
// started from "0|0|0|0|0", the later write would have erased the other one's element.
TEST_F(DbServiceTest, OverlappingListChangesOnOneEntryKeepBothElements) {
    SignInReturningUser({{"crystal", "0"}, {"lamp", "1"}});
    bench.database->SetLatency(0.05);
    // The new value comes before the index: this puts 1 at index 0, and the next call puts 2 at
    // index 3.
    const engine::Task<> first = service.ChangeDatabaseEntryByIndexAsync("AmberGateitems", 1, 0);
    const engine::Task<> second = service.ChangeDatabaseEntryByIndexAsync("AmberGateitems", 2, 3);
    bench.Await(engine::WhenAll(first, second));
    EXPECT_EQ(Stored("users/u1/AmberGate/items"), "1|0|0|2|0");
}

// A failed operation must still give up its turn on the key, or later operations on that key would
// wait forever. Only the second add counts, so 10 + 1 gives "11".
TEST_F(DbServiceTest, AFailedAddLetsTheNextOneOnTheKeyRun) {
    SignInReturningUser({{"crystal", "10"}, {"lamp", "1"}});
    FailReadsOf("users/u1/data/crystal");
    const engine::Task<> failing = service.AddDatabaseEntryValuteAsync("crystal", 5);
    // The rule is lifted between the two calls: the first add has already started its read and
    // still fails, while the second, queued behind it, reads normally. Moving this line above the
    // first add would leave nothing to fail.
    bench.database->ClearRules();
    const engine::Task<> next = service.AddDatabaseEntryValuteAsync("crystal", 1);
    EXPECT_THROW(bench.Await(failing), platform::DatabaseException);
    bench.Await(next);
    EXPECT_EQ(Stored("users/u1/data/crystal"), "11");
}

struct CurrencyCase {
    std::string key;
    bool raises;
};

void PrintTo(const CurrencyCase& value, std::ostream* os) {
    *os << value.key;
}

class CurrencyEvent : public DbServiceTest, public ::testing::WithParamInterface<CurrencyCase> {};

// A currency key raises its event exactly once for a write. "spentCrystal" is a crystal total but
// not a balance, so it belongs to the keys that stay silent.
TEST_P(CurrencyEvent, IsRaisedOnlyForTheThreeCurrencyKeys) {
    SignInReturningUser({{"crystal", "0"}, {"lamp", "1"}});
    bench.Await(service.SetDbEntryAsync(GetParam().key, "5"));
    EXPECT_EQ(currencyChanges, GetParam().raises ? std::vector<std::string>{GetParam().key} : NoEvents);
    // The log line must go with the event: present for keys that raise it, and absent for the
    // others.
    EXPECT_EQ(bench.log.Contains("varmo - change valute " + GetParam().key + " amount: 5"),
              GetParam().raises);
}

INSTANTIATE_TEST_SUITE_P(Keys, CurrencyEvent,
                         ::testing::Values(CurrencyCase{"crystal", true}, CurrencyCase{"lamp", true},
                                           CurrencyCase{"freeLamp", true},
                                           CurrencyCase{"spentCrystal", false},
                                           CurrencyCase{"timer30m", false},
                                           CurrencyCase{"AmberGatechapter", false}));

TEST_F(DbServiceTest, AFailedWriteIsReportedFailsAndLeavesMemoryAsItWas) {
    SignInReturningUser({{"crystal", "0"}, {"lamp", "1"}});
    // Taken before the write fails, so the check below holds whatever value the entry starts with.
    const std::optional<std::string> before = service.GetDbEntry("cashbackGet");
    // Only SetValue on this one path fails. The caller gets the exception, the user sees one
    // message, and the log names the key.
    bench.database->Fail({DatabasePath::Parse("users/u1/data/cashbackGet"), DatabaseCall::SetValue});
    EXPECT_THROW(bench.Await(service.SetDbEntryAsync("cashbackGet", "5")), platform::DatabaseException);
    EXPECT_EQ(service.GetDbEntry("cashbackGet"), before);
    EXPECT_EQ(bench.snackBar.shown.size(), 1u);
    EXPECT_TRUE(bench.log.Contains("varmo - ERROR DataSetError Failed to Set Data: cashbackGet message"));
}

TEST_F(DbServiceTest, AnUnknownKeyIsNeitherReadNorWritten) {
    SignInReturningUser({{"crystal", "0"}, {"lamp", "1"}});
    EXPECT_EQ(service.GetDbEntry("nope"), std::nullopt);
    EXPECT_TRUE(bench.log.Contains(engine::LogLevel::Error, "varmo - get database entry: nope error"));
    // Reading an unknown key gives an empty optional and an error in the log, but writing one
    // fails the wait with out_of_range. Callers have to handle the two differently.
    EXPECT_THROW(bench.Await(service.SetDbEntryAsync("nope", "1")), std::out_of_range);
    EXPECT_TRUE(bench.memory->Writes().empty());
}

// The seeded record has no AmberGate part, so the list starts as five zeros. Both the stored
// string and the service's copy must show the change.
TEST_F(DbServiceTest, ChangingAListElementWritesTheWholeList) {
    SignInReturningUser({{"crystal", "0"}, {"lamp", "1"}});
    bench.Await(service.ChangeDatabaseEntryByIndexAsync("AmberGateitems", 9, 2));
    EXPECT_EQ(Stored("users/u1/AmberGate/items"), "0|0|9|0|0");
    EXPECT_EQ(service.GetDbEntry("AmberGateitems"), "0|0|9|0|0");
}

class OutOfRangeIndex : public DbServiceTest, public ::testing::WithParamInterface<int> {};

// An index outside the list is not an exception: the wait ends normally and only the error log
// tells that nothing was changed.
TEST_P(OutOfRangeIndex, IsLoggedAndWritesNothing) {
    SignInReturningUser({{"crystal", "0"}, {"lamp", "1"}});
    bench.Await(service.ChangeDatabaseEntryByIndexAsync("AmberGateitems", 9, GetParam()));
    EXPECT_TRUE(bench.memory->Writes().empty());
    EXPECT_EQ(service.GetDbEntry("AmberGateitems"), "0|0|0|0|0");
    EXPECT_TRUE(bench.log.Contains(engine::LogLevel::Error, "AmberGateitems has no index"));
}

// The list has five elements, indexes 0 to 4, so -1 and 5 are the nearest values outside it on
// either side and 1000 lies far beyond.
INSTANTIATE_TEST_SUITE_P(Indexes, OutOfRangeIndex, ::testing::Values(-1, 5, 1000));

// The returned address is the database's root address followed by the path of the message. The
// bars in the key are kept as they are.
TEST_F(DbServiceTest, ASupportMessageIsWrittenUnderItsKeyAndItsAddressReturned) {
    SignInReturningUser({{"crystal", "0"}, {"lamp", "1"}});
    const std::string key = "u1|support|18|12|2026|14|03|55";
    EXPECT_EQ(bench.Await(service.SendEmailAsync(key, "hello")), "memory://database/users/u1/email/" + key);
    EXPECT_EQ(Stored("users/u1/email/" + key), "hello");
}

class BadMessageKey : public DbServiceTest, public ::testing::WithParamInterface<std::string> {};

// A refused key gives an empty optional rather than an exception, together with a single message
// to the user.
TEST_P(BadMessageKey, IsRefusedReportedAndWritesNothing) {
    SignInReturningUser({{"crystal", "0"}, {"lamp", "1"}});
    EXPECT_EQ(bench.Await(service.SendEmailAsync(GetParam(), "hello")), std::nullopt);
    EXPECT_TRUE(bench.memory->Writes().empty());
    EXPECT_EQ(bench.snackBar.shown.size(), 1u);
}

// A key has to be one step of a database path. With a slash in it, "a/b" would name a place deeper
// than the email node.
INSTANTIATE_TEST_SUITE_P(Keys, BadMessageKey,
                         ::testing::Values("a/b", "../data/crystal", "a.b", "", "x#y", "$"));

// Linking takes two calls in this order: BackupAndDeleteUserData copies and removes the old
// record, then a SignInNew sign-in writes the copy under the new id. Changed values are used
// because the starting ones could also come from a fresh registration.
TEST_F(DbServiceTest, LinkingMovesTheDeviceAccountsRecordToTheNewUser) {
    SignIn(LoginTypeEnum::Register, "device");
    bench.Await(service.SetDbEntryAsync("crystal", "30"));
    bench.Await(service.SetDbEntryAsync("AmberGateitems", "4|4|4|4|4"));

    EXPECT_TRUE(bench.Await(service.BackupAndDeleteUserData(bench.Root().Child("users/device"))));
    EXPECT_TRUE(Stored("users/device").is_null());
    // Drops the writes made for the device account, so the list below holds only those made by the
    // second sign-in.
    bench.memory->ForgetWrites();
    SignIn(LoginTypeEnum::SignInNew, "provider");

    EXPECT_EQ(bench.memory->WrittenPaths(), std::vector<std::string>{"users/provider"})
        << "the backup is the whole record; the balances it holds are not reset";
    EXPECT_EQ(Stored("users/provider/data/crystal"), "30");
    EXPECT_EQ(Stored("users/provider/data/exist"), "1");
    EXPECT_EQ(Stored("users/provider/AmberGate/items"), "4|4|4|4|4");
    bench.Await(service.SetDbEntryAsync("lamp", "5"));
    EXPECT_EQ(Stored("users/provider/data/lamp"), "5") << "entries now point at the new user";
}

TEST_F(DbServiceTest, ABackupThatCannotBeReadDeletesNothingAndIsNeverWritten) {
    // A first backup that succeeds, with a balance of 99 found nowhere else. If the failed backup
    // below left this one in place, the 99 would turn up in the new user's record.
    bench.memory->Seed("users/old", {{"data", {{"crystal", "99"}}}});
    EXPECT_TRUE(bench.Await(service.BackupAndDeleteUserData(bench.Root().Child("users/old"))));
    SignIn(LoginTypeEnum::Register, "device");
    bench.Await(service.SetDbEntryAsync("crystal", "30"));

    // The read of the whole record fails, so the call returns false and must not go on to the
    // deletion.
    FailReadsOf("users/device");
    EXPECT_FALSE(bench.Await(service.BackupAndDeleteUserData(bench.Root().Child("users/device"))));
    bench.database->ClearRules();
    EXPECT_EQ(Stored("users/device/data/crystal"), "30") << "the device account's data is still there";
    EXPECT_TRUE(bench.log.Contains("varmo - ERROR AuthorizeError User GetData failed"));

    bench.memory->ForgetWrites();
    SignIn(LoginTypeEnum::SignInNew, "provider");
    // Paths below users/provider may be written, as this sign-in sets up entries of its own. Only
    // a write to the node itself would mean that a whole backup was put there.
    for (const std::string& path : bench.memory->WrittenPaths()) {
        EXPECT_NE(path, "users/provider") << "no backup, and not the earlier one either, replaces the node";
    }
    EXPECT_NE(Stored("users/provider/data/crystal"), "99");
}

TEST_F(DbServiceTest, AFailedBackupWriteKeepsTheBackupAndSkipsTheBalanceReset) {
    SignIn(LoginTypeEnum::Register, "device");
    bench.Await(service.SetDbEntryAsync("crystal", "30"));
    EXPECT_TRUE(bench.Await(service.BackupAndDeleteUserData(bench.Root().Child("users/device"))));
    // The rule names SetRawJsonValue, the call that writes a whole record at once, and leaves
    // writes of single entries working. The empty write list below therefore shows that the reset
    // was skipped, not that it failed.
    bench.database->Fail({DatabasePath::Parse("users/provider"), DatabaseCall::SetRawJsonValue});
    bench.memory->ForgetWrites();
    currencyChanges.clear();

    SignIn(LoginTypeEnum::SignInNew, "provider");

    EXPECT_TRUE(bench.memory->Writes().empty()) << "no 0 crystals and 1 lamp over the unmoved record";
    EXPECT_TRUE(currencyChanges.empty());
    EXPECT_EQ(service.GetDbEntry("crystal"), "30");
    // The record must survive as JSON text in the settings, because its database node is already
    // deleted. A BackupFailed error report stores its data under this same key.
    const json kept = json::parse(bench.settings.GetString("backup"));
    EXPECT_EQ(kept["data"]["crystal"], "30");
    EXPECT_TRUE(bench.log.Contains("varmo - ERROR BackupFailed User SetData failed"));
}

// Binary mode keeps the bytes as they are on disk, with no line-end conversion. A file that cannot
// be opened gives an empty string, since the stream does not throw by default.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), {}};
}

// Loads a key as the content-bundle service would: the catalogue's files of that key.
platform::ContentHandle LoadFromContentFolder(std::string_view key) {
    const platform::ContentCatalog catalog = platform::ContentCatalog::Load(VARMO_TEST_CONTENT_DIR);
    const platform::ContentEntry& entry = catalog.Require(key);
    platform::ContentAsset asset{entry.key, entry.type, {}};
    for (const std::filesystem::path& file : entry.files) {
        // The asset keeps the path as the catalogue lists it, while the bytes are read from below
        // the catalogue's folder.
        asset.files.push_back({file, ReadFile(catalog.Folder() / file)});
    }
    return test::MockContentBundles::Loaded(std::move(asset));
}

// Uses the real content folder, so a mistake in the data files can fail this test as well as a
// mistake in the code. No sign-in is needed to load the catalogues.
TEST_F(DbServiceTest, TheCataloguesLoadFromTheContentFolderAndFeedTheTranslations) {
    ON_CALL(content, Load(::testing::_)).WillByDefault(LoadFromContentFolder);
    bench.Await(service.LoadContentCatalogues());

    EXPECT_FALSE(service.GetStoriesItemTypes().empty());
    ASSERT_FALSE(service.GetTranslateData().empty());
    EXPECT_EQ(TranslationContext::GlobalTable(), service.GetTranslateData());
    bench.settings.SetString("language", "Eng");
    // The Russian text itself is the lookup key, and the language setting picks which translation
    // comes back.
    EXPECT_EQ(DataConvertExtentions::Translate("Что-то пошло не так"), "Something went wrong");
    for (const StoriesItemType& card : service.GetStoriesItemTypes()) {
        EXPECT_NE(TranslationContext::FindGlobalLine(card.storiesName), nullptr)
            << "the card title " << card.storiesName << " has a translation";
    }
}

TEST_F(DbServiceTest, AMalformedTranslationTableIsRefusedWithItsKeyAndField) {
    // Only the translation table is replaced. Other keys still load real content, so the error can
    // come from this table alone.
    ON_CALL(content, Load(::testing::_)).WillByDefault([](std::string_view key) {
        if (key != "TranslateData") {
            return LoadFromContentFolder(key);
        }
        // The one row has three of its text fields but lacks englishText, the field the error has
        // to name.
        return test::MockContentBundles::Loaded(
            {"TranslateData",
             platform::ContentType::Text,
             {{"data/TranslateData.json", R"([{"keyText": "a", "russianText": "a", "spanishText": "b"}])"}}});
    });
    // EXPECT_THROW checks only the type. The exception is caught by hand because its text must
    // name both the table's key and the field.
    try {
        bench.Await(service.LoadContentCatalogues());
        FAIL() << "the table was accepted";
    } catch (const ContentFormatError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("TranslateData"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("englishText"));
    }
    EXPECT_TRUE(service.GetTranslateData().empty());
    EXPECT_TRUE(service.GetStoriesItemTypes().empty()) << "neither catalogue is kept";
}

} // namespace
} // namespace varmo
