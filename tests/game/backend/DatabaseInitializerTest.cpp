/*
 * Checks how the table of player values is filled at login: from defaults on registration, from
 * the stored record on a return, and by pointing kept values at another user on a new sign-in. A
 * test seeds the in-memory database, runs the set-up to its end, then reads the table, the stored
 * nodes, the settings and the reports. Seeding has to come first, because the set-up reads the
 * database. The table belongs to the initializer and lasts across several set-ups, which the new
 * sign-in relies on.
 */
#include "game/backend/DatabaseInitializer.h"

#include "game/backend/DatabaseValue.h"
#include "game/support/BackendHarness.h"
#include "platform/database/DatabaseException.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>

namespace varmo {
namespace {

using nlohmann::json;

class DatabaseInitializerTest : public ::testing::Test {
protected:
    // Not the hook that GoogleTest calls, which takes no arguments; tests call this one themselves
    // once their data is seeded.
    void SetUp(LoginTypeEnum loginType, const std::string& userId = "u1") {
        // Await also passes on an exception from the set-up, which the failed read test depends
        // on.
        bench.Await(
            initializer.SetupDatabaseForAuthorizedUser(loginType, bench.Root().Child("users/" + userId)));
    }
    // Looks up with at, so a missing key throws instead of adding an empty entry to the table.
    std::string Value(const std::string& key) { return table.at(key).value; }
    std::string NodeOf(const std::string& key) { return table.at(key).databaseReference.Path().Text(); }

    // Must stay above the initializer, which is given the bench's error service on construction.
    test::BackendHarness bench;
    // Ids and book data are paired by position, so the two lists have to be equally long.
    DatabaseInitializer initializer{
        {"AmberGate", "GreyTide"},
        test::BackendHarness::DefaultUser(),
        {test::BackendHarness::DefaultBook(), test::BackendHarness::DefaultBook()},
        bench.errorService};
    // Refers to a table inside the initializer and so has to be declared after it.
    ReplicationTable& table = initializer.ReplicationData();
};

TEST_F(DatabaseInitializerTest, RegisterFillsEveryDefaultAndWritesOnlyTheExistFlag) {
    SetUp(LoginTypeEnum::Register);

    const DefaultUserData user = test::BackendHarness::DefaultUser();
    const DefaultBookData book = test::BackendHarness::DefaultBook();
    // The sum works only if no two keys collide; the book id in front of a book's keys keeps the
    // two books apart.
    EXPECT_EQ(table.size(),
              user.data.size() + user.timers.size() + 2 * (book.data.size() + book.answers.size()));
    EXPECT_EQ(Value("lamp"), "1");
    EXPECT_EQ(Value("GreyTideitems"), "0|0|0|0|0");
    EXPECT_EQ(NodeOf("crystal"), "users/u1/data/crystal");
    EXPECT_EQ(NodeOf("timer24h"), "users/u1/timers/timer24h");
    EXPECT_EQ(NodeOf("AmberGatechapter"), "users/u1/AmberGate/chapter");
    // An answer's key joins the book id, the word answers and its index, while its path has them
    // as separate levels.
    EXPECT_EQ(NodeOf("GreyTideanswers4"), "users/u1/GreyTide/answers/4");

    // The defaults live in the table alone; registration stores just the marker.
    ASSERT_EQ(bench.memory->WrittenPaths(), std::vector<std::string>{"users/u1/data/exist"});
    EXPECT_EQ(bench.memory->Stored("users/u1/data/exist"), "1");
}

TEST_F(DatabaseInitializerTest, SignInExistingOverlaysTheStoredRecordAndBringsBackTheProgressCopy) {
    // Mixes text and numbers on purpose, since the table holds text for both: lamp is stored as 3
    // and read as "3". GreyTide is left out, so that book keeps its defaults.
    bench.memory->Seed("users/u1", {
                                       {"data", {{"crystal", "42"}, {"lamp", 3}, {"exist", "1"}}},
                                       {"timers", {{"timer24h", 86400}}},
                                       {"progress", {{"tutorial", 1}}},
                                       {"AmberGate",
                                        {{"items", "1|2"},
                                         {"playerName", "Ann"},
                                         {"chapter", 2},
                                         {"answers", {{"3", "1|1"}}},
                                         {"progress", {{"node", 12}, {"seconds", "30"}}}}},
                                   });
    SetUp(LoginTypeEnum::SignInExisting);

    EXPECT_EQ(Value("crystal"), "42");
    EXPECT_EQ(Value("lamp"), "3");
    EXPECT_EQ(Value("freeLamp"), "0") << "a key the database lacks keeps its default";
    EXPECT_EQ(Value("timer24h"), "86400");
    // The stored list has two of five entries; the last three come from the default.
    EXPECT_EQ(Value("AmberGateitems"), "1|2|0|0|0");
    EXPECT_EQ(Value("AmberGateplayerName"), "Ann");
    EXPECT_EQ(Value("AmberGatechapter"), "2");
    EXPECT_EQ(Value("AmberGateanswers3"), "1|1|0|0|0|0|0|0|0|0");
    EXPECT_EQ(Value("GreyTideitems"), "0|0|0|0|0");
    // Overlaying a value leaves its database path as it was.
    EXPECT_EQ(NodeOf("AmberGateanswers3"), "users/u1/AmberGate/answers/3");

    EXPECT_EQ(bench.settings.GetInt("tutorial", -1), 1);
    // The progress of a book is restored under the key followed by the book id, that of the user
    // under the plain key.
    EXPECT_EQ(bench.settings.GetInt("nodeAmberGate", -1), 12);
    EXPECT_EQ(bench.settings.GetInt("secondsAmberGate", -1), 30);
    // The copy is removed from the database once its values are in the settings.
    EXPECT_TRUE(bench.memory->Stored("users/u1/progress").is_null());
    EXPECT_TRUE(bench.memory->Stored("users/u1/AmberGate/progress").is_null());
    EXPECT_EQ(bench.memory->Stored("users/u1/AmberGate/items"), "1|2") << "the overlay writes nothing back";
    EXPECT_TRUE(bench.snackBar.shown.empty()) << "nothing to report";
}

struct FieldCase {
    // Without the book id, which the test adds for both the path and the table key.
    std::string key;
    json stored;
    std::string expected;
};

// GoogleTest finds this by the argument's namespace and uses it to describe a failing row, so it
// must stay beside the type.
void PrintTo(const FieldCase& value, std::ostream* os) {
    *os << value.key << " = " << value.stored.dump();
}

class ProcessFieldTable : public DatabaseInitializerTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(ProcessFieldTable, ExtendsAShortListWithTheDefaultsTailAndReplacesAnythingElse) {
    // Stores a single field; the rest of the record is missing and falls back to defaults.
    bench.memory->Seed("users/u1/AmberGate/" + GetParam().key, GetParam().stored);
    SetUp(LoginTypeEnum::SignInExisting);
    EXPECT_EQ(Value("AmberGate" + GetParam().key), GetParam().expected);
}

// A short list is filled from the default's own positions: "1|2" keeps its two entries and takes
// the last three of five. A list longer than the default is not cut, so six entries stay six. A
// plain field such as chapter is taken over whole, whether stored as text or as a number.
INSTANTIATE_TEST_SUITE_P(Values, ProcessFieldTable,
                         ::testing::Values(FieldCase{"items", "1|2", "1|2|0|0|0"},
                                           FieldCase{"items", "1|2|3|4|5|6", "1|2|3|4|5|6"},
                                           FieldCase{"items", "", "0|0|0|0|0"},
                                           FieldCase{"chapter", "7", "7"}, FieldCase{"chapter", 7, "7"},
                                           FieldCase{"chapter", "", ""},
                                           FieldCase{"playerName", "Ann", "Ann"}));

TEST_F(DatabaseInitializerTest, AnAccountThatNeverSignedOutChangesNoStoredSetting) {
    bench.settings.SetInt("nodeAmberGate", 5);
    // The record has its marker but no progress copy, so there is nothing to bring back and the 5
    // set above must survive.
    bench.memory->Seed("users/u1/data/exist", "1");
    SetUp(LoginTypeEnum::SignInExisting);
    EXPECT_EQ(bench.settings.GetInt("nodeAmberGate"), 5);
    EXPECT_FALSE(bench.settings.HasKey("tutorial"));
}

TEST_F(DatabaseInitializerTest, TheProgressCopyRestoresOnlyTheKeysSignOutCopies) {
    bench.memory->Seed("users/u1/progress", {{"tutorial", 1}, {"language", 5}});
    bench.memory->Seed("users/u1/AmberGate/progress",
                       {{"node", 3}, {"statistics_earned", 100}, {"linked", 1}});
    SetUp(LoginTypeEnum::SignInExisting);

    EXPECT_EQ(bench.settings.GetInt("tutorial"), 1);
    EXPECT_EQ(bench.settings.GetInt("nodeAmberGate"), 3);
    // The refused book keys are looked for with the book id, and one also without it, in case it
    // was restored under the wrong name.
    for (const char* key :
         {"language", "statistics_earnedAmberGate", "linkedAmberGate", "statistics_earned"}) {
        EXPECT_FALSE(bench.settings.HasKey(key)) << key;
    }
    // The node is removed whole, along with the keys that were not restored.
    EXPECT_TRUE(bench.memory->Stored("users/u1/AmberGate/progress").is_null());
}

TEST_F(DatabaseInitializerTest, ValuesWithoutADefaultOrNotAListAreSkippedAndReportedOnce) {
    // Four bad entries among good ones: a user key and a book key without defaults, a list with a
    // part that is not a number, and an answer index beyond the defaults.
    bench.memory->Seed(
        "users/u1",
        {
            {"data", {{"crystal", "7"}, {"unknownKey", "x"}}},
            {"AmberGate",
             {{"items", "1|x"}, {"ghost", "1"}, {"playerName", "Ann"}, {"answers", {{"9", "1"}}}}},
        });
    SetUp(LoginTypeEnum::SignInExisting);

    EXPECT_EQ(Value("crystal"), "7");
    EXPECT_EQ(Value("AmberGateplayerName"), "Ann");
    EXPECT_EQ(Value("AmberGateitems"), "0|0|0|0|0") << "the default stands in for a damaged list";
    // A value without a default is not added to the table.
    EXPECT_FALSE(table.contains("unknownKey"));
    EXPECT_FALSE(table.contains("AmberGateghost"));
    EXPECT_EQ(bench.snackBar.shown.size(), 1u) << "one report for the whole set-up";
    const std::vector<std::string> lines = bench.log.Texts(engine::LogLevel::Info);
    // Searches for the line by its beginning, because other lines may have been logged before it.
    const auto report = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("varmo - ERROR DataSetError Failed to Load Data: ");
    });
    // Stops the test here if the line is missing, since the loop below reads through the iterator.
    ASSERT_NE(report, lines.end());
    // One line has to name all four. Looking for each key inside it leaves their order open and
    // allows further names, such as the marker this record also lacks.
    for (const char* key : {"unknownKey", "AmberGateitems", "AmberGateghost", "AmberGateanswers9"}) {
        EXPECT_NE(report->find(key), std::string::npos) << key;
    }
}

struct NumberCase {
    // Serves as the test's name, so it may hold only letters, digits and underscores and must
    // differ from row to row.
    const char* name;
    const char* key;
    json stored;
    // The value read and stored back; empty when the stored value stands as it is.
    const char* mended;
};

// Lets GoogleTest print a failing row by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& stream, const NumberCase& balance) {
    return stream << balance.name;
}

class NumberTable : public DatabaseInitializerTest, public ::testing::WithParamInterface<NumberCase> {};

// A balance or timer that could not be read once failed every use, and a balance below 0 was kept unreported.
TEST_P(NumberTable, ABadBalanceOrTimerIsReadAsItsDefaultOrZeroMendedAndReportedOnce) {
    const NumberCase& balance = GetParam();
    // Timers and balances are stored under different nodes, and the start of the key decides
    // which.
    const std::string node = std::string(balance.key).starts_with("timer") ? "timers" : "data";
    // The marker is stored too, as its absence would cause a report of its own and upset the check
    // for exactly one.
    bench.memory->Seed("users/u1/data/exist", "1");
    bench.memory->Seed("users/u1/" + node + "/" + balance.key, balance.stored);
    SetUp(LoginTypeEnum::SignInExisting);
    if (*balance.mended == '\0') {
        // A value that stands is compared as text, since the row may store a number, and nothing
        // may be reported for it.
        EXPECT_EQ(Value(balance.key), DatabaseValue::ToText(balance.stored));
        EXPECT_TRUE(bench.snackBar.shown.empty());
        return;
    }
    EXPECT_EQ(Value(balance.key), balance.mended);
    // The mended value is also written to the database, so the next sign-in finds a readable one.
    EXPECT_EQ(bench.memory->Stored("users/u1/" + node + "/" + balance.key), balance.mended);
    EXPECT_EQ(bench.snackBar.shown.size(), 1u);
    EXPECT_TRUE(bench.log.Contains(std::string("Failed to Load Data: ") + balance.key));
}

// Unreadable values take the default: lamp goes to 1 for "abc", and for 2.5 too, which is not
// rounded to 2. Negative balances become 0. The range depends on the kind of value: 99999999999 is
// refused for crystal, while the larger 1700000000123 stands for the timer. Zero itself is a valid
// balance.
INSTANTIATE_TEST_SUITE_P(Numbers, NumberTable,
                         ::testing::Values(NumberCase{"TextLamp", "lamp", "abc", "1"},
                                           NumberCase{"FractionLamp", "lamp", 2.5, "1"},
                                           NumberCase{"NegativeCrystal", "crystal", "-5", "0"},
                                           NumberCase{"NegativeNumberFreeLamp", "freeLamp", -1, "0"},
                                           NumberCase{"HugeCrystal", "crystal", "99999999999", "0"},
                                           NumberCase{"CrystalAsNumber", "crystal", 7, ""},
                                           NumberCase{"TextTimer", "timer24h", "soon", "0"},
                                           NumberCase{"TimerInMilliseconds", "timer24h", 1700000000123, ""},
                                           NumberCase{"ZeroLamp", "lamp", "0", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabaseInitializerTest, ARecordWithoutItsMarkerIsReportedAndMarkedAgain) {
    // The record exists through its timer alone, without the marker under data.
    bench.memory->Seed("users/u1/timers/timer24h", 86400);
    SetUp(LoginTypeEnum::SignInExisting);
    // A missing marker does not discard the rest of the record.
    EXPECT_EQ(Value("timer24h"), "86400");
    EXPECT_EQ(bench.memory->Stored("users/u1/data/exist"), "1");
    EXPECT_TRUE(bench.log.Contains("Failed to Load Data: exist"));
}

TEST_F(DatabaseInitializerTest, SignInNewKeepsTheValuesAndPointsThemAtTheNewUser) {
    SetUp(LoginTypeEnum::Register, "device");
    // Changed in the table only, after registration, so these values can be told from defaults in
    // the checks below.
    table.at("crystal").value = "30";
    table.at("AmberGateitems").value = "4|4|4|4|4";
    // Runs on the same initializer, which still holds the values of the first user.
    SetUp(LoginTypeEnum::SignInNew, "provider");

    EXPECT_EQ(Value("crystal"), "30");
    EXPECT_EQ(Value("AmberGateitems"), "4|4|4|4|4");
    EXPECT_EQ(NodeOf("crystal"), "users/provider/data/crystal");
    EXPECT_EQ(NodeOf("AmberGateanswers0"), "users/provider/AmberGate/answers/0");
    // The one write dates from the registration; moving to the new user stores neither values nor
    // a marker.
    EXPECT_EQ(bench.memory->WrittenPaths(), std::vector<std::string>{"users/device/data/exist"});
}

TEST_F(DatabaseInitializerTest, AFailedDatabaseReadFailsTheSetUp) {
    // Fails one kind of call on one path, so a single node that cannot be read is enough to end
    // the set-up.
    bench.database->Fail(
        {platform::DatabasePath::Parse("users/u1/timers"), platform::DatabaseCall::GetValue});
    EXPECT_THROW(SetUp(LoginTypeEnum::SignInExisting), platform::DatabaseException);
}

TEST_F(DatabaseInitializerTest, BookIdsMustBeUniqueAndPairedWithTheirData) {
    // Builds a separate initializer and drops it at once, as only the constructor's checks matter.
    const auto make = [this](std::vector<std::string> ids, std::size_t books) {
        DatabaseInitializer other(std::move(ids), test::BackendHarness::DefaultUser(),
                                  std::vector<DefaultBookData>(books), bench.errorService);
    };
    // The counts match here, so only the repeated id can be the reason; equal ids would give both
    // books the same table keys.
    EXPECT_THROW(make({"AmberGate", "AmberGate"}, 2), std::invalid_argument);
    // The id is unique here, but there are two sets of book data for it.
    EXPECT_THROW(make({"AmberGate"}, 2), std::invalid_argument);
}

} // namespace
} // namespace varmo
