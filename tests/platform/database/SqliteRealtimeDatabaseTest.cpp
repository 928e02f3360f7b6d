/*
 * Drives the database through its asynchronous references, as a signed-in user would, on top of a
 * real file and two seed files. Calls hand back tasks, and AwaitTask runs the application until a
 * task is done, returning its result or throwing its error. The access tests switch the signed-in
 * user between calls, and others call Open again to read what reached the disk.
 */
#include "platform/database/SqliteRealtimeDatabase.h"

#include "engine/core/Application.h"
#include "platform/database/DatabaseException.h"
#include "platform/database/DatabaseReference.h"
#include "platform/support/AwaitTask.h"
#include "platform/support/TestSignedInUser.h"
#include "support/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using platform::DatabaseError;
using platform::DatabaseException;
using platform::DatabaseReference;
using platform::DataSnapshot;
using platform::SqliteRealtimeDatabase;
using platform::testing::AwaitTask;
using platform::testing::TestSignedInUser;
using testsupport::TemporaryFolder;

class SqliteRealtimeDatabaseTest : public ::testing::Test {
protected:
    // The seed files have to be there before Open, because the database is given their folder when
    // it is made.
    SqliteRealtimeDatabaseTest() {
        std::filesystem::create_directory(seeds);
        std::ofstream(seeds / "rules.json") << R"({"ruleCheck": {"isServerStop": false}})";
        std::ofstream(seeds / "prices.json") << R"({"priceTable/US": {"registrationReward": 50}})";
        Open();
    }

    // Letting go of the old database first means that the new one reads the file afresh. A second
    // Open finds the earlier data, and the seeds don't overwrite it.
    void Open() {
        database.reset();
        database = std::make_shared<SqliteRealtimeDatabase>(folder / "database.sqlite", seeds, users);
    }
    DatabaseReference At(const char* path) { return database->Root().Child(path); }
    DataSnapshot Get(const char* path) { return AwaitTask(app, At(path).GetValueAsync()); }
    void Set(const char* path, json value) { AwaitTask(app, At(path).SetValueAsync(std::move(value))); }
    // Returns the error a task failed with. A task that succeeds is recorded as a failure, and
    // Unavailable is returned only because some value is needed. Exceptions of another type pass
    // through and fail the test.
    DatabaseError ErrorOf(const engine::Task<>& task) {
        try {
            AwaitTask(app, task);
        } catch (const DatabaseException& error) {
            return error.Error();
        }
        ADD_FAILURE() << "the call succeeded";
        return DatabaseError::Unavailable;
    }

    // The database is declared last so that it is destroyed first, while the application, the
    // folder and the user it was built with still exist.
    engine::Application app;
    TemporaryFolder folder;
    std::filesystem::path seeds = folder / "remote";
    TestSignedInUser users{"u1"};
    std::shared_ptr<SqliteRealtimeDatabase> database;
};

TEST_F(SqliteRealtimeDatabaseTest, AWriteIsThereAfterReopening) {
    Set("users/u1/data", {{"crystal", "5"}, {"lamp", "1"}});
    Open();
    const DataSnapshot data = Get("users/u1/data");
    EXPECT_TRUE(data.Exists());
    EXPECT_EQ(data.Key(), "data");
    EXPECT_EQ(data.Value(), json({{"crystal", "5"}, {"lamp", "1"}}));
    EXPECT_EQ(Get("ruleCheck/isServerStop").Value(), false) << "the seeds are in place";
}

TEST_F(SqliteRealtimeDatabaseTest, CallsCompleteLaterOnTheMainThreadInCallOrder) {
    std::vector<std::string> completions;
    // Waits for a call and then notes its name, so the list shows the order in which callers are
    // resumed. The lambda and the list are captured by reference in the running coroutine and must
    // outlive it, which holds because each one is awaited before the test ends.
    auto record = [&](std::string name, engine::Task<> call) -> engine::Task<> {
        co_await call;
        completions.push_back(std::move(name));
    };
    const auto firstWrite = At("users/u1/data/crystal").SetValueAsync("1");
    const auto secondWrite = At("users/u1/data/crystal").SetValueAsync("2");
    const auto read = At("users/u1/data/crystal").GetValueAsync();
    const auto removal = At("users/u1/data/lamp").RemoveValueAsync();
    // The signed-in user is "u1", so this read will be refused, but the refusal must also arrive
    // through the task and not as an exception here.
    const auto refused = At("users/u2/data").GetValueAsync();
    EXPECT_FALSE(firstWrite.IsCompleted() || secondWrite.IsCompleted() || read.IsCompleted() ||
                 removal.IsCompleted() || refused.IsCompleted())
        << "nothing completes inside the call, not even a refusal";

    const auto first = record("first", firstWrite);
    const auto second = record("second", secondWrite);
    const auto third = record("removal", removal);
    // The call made last is awaited first. That runs the application until all three have
    // finished, so the recorded order comes from the database and not from the order of these
    // waits.
    AwaitTask(app, third);
    AwaitTask(app, first);
    AwaitTask(app, second);
    EXPECT_EQ(completions, (std::vector<std::string>{"first", "second", "removal"}));
    // The read was made after both writes and before either had finished, so "2" shows that calls
    // take effect in the order they were made.
    EXPECT_EQ(AwaitTask(app, read).Value(), "2") << "a read sees every write made before it";
    EXPECT_THROW(AwaitTask(app, refused), DatabaseException);
}

TEST_F(SqliteRealtimeDatabaseTest, AMultiPathUpdateWritesEveryNodeOrNoneWhenOneIsRefused) {
    Set("users/u1/data/crystal", "50");
    // The keys are paths relative to "users/u1", and each may go several levels down. Nodes that
    // aren't named keep their values.
    AwaitTask(app, database->Root()
                       .Child("users/u1")
                       .UpdateChildrenAsync({{"data/crystal", "60"}, {"achievements/SetupVarmo", "2"}}));
    Open();
    EXPECT_EQ(Get("users/u1/data/crystal").Value(), "60");
    EXPECT_EQ(Get("users/u1/achievements/SetupVarmo").Value(), "2");

    // The first path belongs to the user and the second is a price the user may not write. One
    // refused path refuses the whole update.
    EXPECT_EQ(ErrorOf(database->Root().UpdateChildrenAsync(
                  {{"users/u1/data/crystal", "999"}, {"priceTable/US/registrationReward", 1000}})),
              DatabaseError::PermissionDenied);
    EXPECT_EQ(Get("users/u1/data/crystal").Value(), "60") << "the allowed node was not written alone";
}

TEST_F(SqliteRealtimeDatabaseTest, AMultiPathUpdateRefusesNoPathsAndNestedPathsAtOnce) {
    const DatabaseReference user = At("users/u1");
    // These mistakes throw from the call itself, before there is a task to await, unlike a refused
    // permission.
    EXPECT_THROW((void)user.UpdateChildrenAsync({}), DatabaseException);
    // "data" contains "data/crystal", so the two entries would contradict each other about the
    // same node.
    EXPECT_THROW((void)user.UpdateChildrenAsync({{"data", json::object()}, {"data/crystal", "1"}}),
                 DatabaseException);
    EXPECT_THROW((void)user.UpdateChildrenAsync({{"data/bad#key", "1"}}), DatabaseException);
}

TEST_F(SqliteRealtimeDatabaseTest, TheSignedInUserReachesOnlyItsOwnRecord) {
    Set("users/u1/data/crystal", "5");
    users.SignIn("u2");
    EXPECT_EQ(ErrorOf(At("users/u1/data/crystal").SetValueAsync("999")), DatabaseError::PermissionDenied);
    EXPECT_EQ(ErrorOf(At("users/u1").RemoveValueAsync()), DatabaseError::PermissionDenied);
    EXPECT_EQ(ErrorOf(At("ruleCheck").SetRawJsonValueAsync("{}")), DatabaseError::PermissionDenied);
    // The same user may write below its own record, so the refusals above depend on the path and
    // not on the user.
    Set("users/u2/data/crystal", "1");

    users.SignOut();
    EXPECT_EQ(Get("priceTable/US/registrationReward").Value(), 50) << "the rules are readable before sign-in";
    // The record of "u1" is read as "u1" again, because "u2" has no access to it.
    users.SignIn("u1");
    EXPECT_EQ(Get("users/u1/data/crystal").Value(), "5") << "refused writes changed nothing";
}

TEST_F(SqliteRealtimeDatabaseTest, ChildrenComeInKeyOrder) {
    // Whole-number keys come first and in order of value, so "2" precedes "10", which text order
    // would reverse. "01" has a leading zero, so it isn't treated as a number and is sorted as
    // text with the letters.
    Set("users/u1/book/answers", {{"10", "a"}, {"2", "b"}, {"b", "c"}, {"a", "d"}, {"01", "e"}});
    const auto children = Get("users/u1/book/answers").Children();
    std::vector<std::string> keys;
    for (const auto& child : children) {
        keys.push_back(child.Key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"2", "10", "01", "a", "b"}));
    EXPECT_EQ(children[1].Value(), "a");
    EXPECT_EQ(Get("users/u1/book/answers").ChildrenCount(), 5u);
    EXPECT_EQ(Get("users/u1/book/missing").ChildrenCount(), 0u);
}

TEST_F(SqliteRealtimeDatabaseTest, ArraysListTheirElementsAsChildren) {
    // The null element isn't stored, so the list has two children, and "z" keeps its index 2 as
    // its key rather than moving up to 1.
    Set("users/u1/list", {"x", nullptr, "z"});
    const auto snapshot = Get("users/u1/list");
    ASSERT_EQ(snapshot.ChildrenCount(), 2u);
    EXPECT_EQ(snapshot.Children()[1].Key(), "2");
    EXPECT_EQ(snapshot.Children()[1].Value(), "z");
}

TEST_F(SqliteRealtimeDatabaseTest, RawJsonRoundTripsAndReplacesTheSubtree) {
    Set("users/u1/old", "gone after the raw write");
    // The text holds non-ASCII letters, escaped quotes, an array, a fraction and a boolean. Both
    // sides are parsed before they are compared, so spacing and key order don't matter.
    const std::string raw = R"({"data":{"crystal":"12","exist":"1","name":"Ёж \"quoted\""},)"
                            R"("book":{"answers":["0|1","1|0"],"rating":4.5,"favorite":true}})";
    AwaitTask(app, At("users/u1").SetRawJsonValueAsync(raw));
    const auto snapshot = Get("users/u1");
    EXPECT_EQ(json::parse(snapshot.GetRawJsonValue()), json::parse(raw));
    EXPECT_FALSE(snapshot.Value().contains("old"));
    // A place with no value gives the JSON text "null", which can still be parsed, and not an
    // empty string.
    EXPECT_EQ(Get("users/u1/nothing").GetRawJsonValue(), "null");

    // The text that was read is written back unchanged in another place, so output of
    // GetRawJsonValue is valid input for SetRawJsonValueAsync.
    AwaitTask(app, At("users/u1/backup").SetRawJsonValueAsync(snapshot.GetRawJsonValue()));
    EXPECT_EQ(Get("users/u1/backup").Value(), json::parse(raw));
}

TEST_F(SqliteRealtimeDatabaseTest, BadRawJsonAndBadKeysInValuesWriteNothing) {
    Set("users/u1/data/crystal", "5");
    // Text that can't be parsed is an invalid value, while well-formed JSON with a forbidden
    // character in a key is an invalid path, however deep the key lies.
    EXPECT_EQ(ErrorOf(At("users/u1").SetRawJsonValueAsync("{\"data\": ")), DatabaseError::InvalidValue);
    EXPECT_EQ(ErrorOf(At("users/u1").SetRawJsonValueAsync(R"({"data": {"$crystal": "9"}})")),
              DatabaseError::InvalidPath);
    EXPECT_EQ(ErrorOf(At("users/u1").SetValueAsync({{"data", {{"cry[stal]", "9"}}}})),
              DatabaseError::InvalidPath);
    EXPECT_EQ(Get("users/u1").Value(), json({{"data", {{"crystal", "5"}}}}));
}

TEST_F(SqliteRealtimeDatabaseTest, PrioritiesAreStoredWithTheValue) {
    AwaitTask(app, At("users/u1/scores/a").SetValueAsync(3, 1.5));
    EXPECT_EQ(Get("users/u1/scores/a").Priority(), 1.5);
    // The priority is also there when the node is reached as a child of a snapshot taken one level
    // up.
    EXPECT_EQ(Get("users/u1/scores").Children()[0].Priority(), 1.5);
}

TEST_F(SqliteRealtimeDatabaseTest, ReferencesNameTheirPlace) {
    // Child takes a path of several segments, and chained calls add up: Key is the last segment
    // and Path is the whole way from the root.
    const DatabaseReference email = database->Root().Child("users/u1").Child("email/support");
    EXPECT_EQ(email.Key(), "support");
    EXPECT_EQ(email.Path().Text(), "users/u1/email/support");
    EXPECT_EQ(email.Address(), "varmo-database://local/users/u1/email/support");
    EXPECT_EQ(email.Parent()->Key(), "email");
    EXPECT_EQ(*email.Parent(), database->Root().Child("users/u1/email"));
    EXPECT_FALSE(database->Root().Parent().has_value());
    // A bad segment is refused when the reference is made, so no call on the database is needed to
    // find it.
    EXPECT_THROW(email.Child("a.b"), DatabaseException);
    EXPECT_THROW(email.Child(""), DatabaseException);
}

} // namespace
