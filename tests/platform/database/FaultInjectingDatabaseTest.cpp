/*
 * Exercises a wrapper that sits in front of a real SQLite database and delays, fails, cuts off or
 * holds calls by rule. Tests act through the wrapper and check the outcome by reading the inner
 * database directly, which shows whether a call really arrived. Rules pair an optional path with
 * an optional kind of call and stay in force until ClearRules, so several tests clear them and
 * repeat the call.
 */
#include "platform/database/FaultInjectingDatabase.h"

#include "engine/core/Application.h"
#include "platform/database/DatabaseException.h"
#include "platform/database/DatabaseReference.h"
#include "platform/database/SqliteRealtimeDatabase.h"
#include "platform/support/AwaitTask.h"
#include "platform/support/TestSignedInUser.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using platform::DatabaseCall;
using platform::DatabaseError;
using platform::DatabaseException;
using platform::DatabasePath;
using platform::FaultInjectingDatabase;
using platform::SqliteRealtimeDatabase;
using platform::testing::AwaitTask;
using platform::testing::TestSignedInUser;
using testsupport::TemporaryFolder;

class FaultInjectingDatabaseTest : public ::testing::Test {
protected:
    // Reads past the wrapper, so no rule delays or fails this read and it does not count towards a
    // cut-off. Waiting for it also runs the application.
    json Stored(const char* path) {
        return AwaitTask(app, inner->Root().Child(path).GetValueAsync()).Value();
    }

    engine::Application app;
    TemporaryFolder folder;
    // The folder and this user are passed to the inner database, so both must be declared above
    // it.
    TestSignedInUser users{"u1"};
    std::shared_ptr<SqliteRealtimeDatabase> inner =
        std::make_shared<SqliteRealtimeDatabase>(folder / "database.sqlite", std::nullopt, users);
    std::shared_ptr<FaultInjectingDatabase> database = std::make_shared<FaultInjectingDatabase>(inner);
};

TEST_F(FaultInjectingDatabaseTest, LatencyDelaysTheCallInRealTime) {
    database->SetLatency(0.5);
    const auto write = database->Root().Child("users/u1/data/crystal").SetValueAsync("5");
    // 0.4 seconds is short of the 0.5 set above; the further 0.2 makes 0.6 and lets the call
    // through.
    app.Advance(0.4);
    EXPECT_FALSE(write.IsCompleted());
    EXPECT_TRUE(Stored("users/u1/data/crystal").is_null()) << "the call has not reached the database yet";
    app.Advance(0.2);
    AwaitTask(app, write);
    EXPECT_EQ(Stored("users/u1/data/crystal"), "5");
}

TEST_F(FaultInjectingDatabaseTest, AFailedPathFailsLaterAndWritesNothing) {
    // A rule covers its path and what lies below it, here data/crystal but not timers. With no
    // kind given, it fits the write as well.
    database->Fail({DatabasePath::Parse("users/u1/data"), std::nullopt});
    const auto write = database->Root().Child("users/u1/data/crystal").SetValueAsync("5");
    EXPECT_FALSE(write.IsCompleted()) << "an injected failure also arrives later";
    try {
        AwaitTask(app, write);
        FAIL() << "the write succeeded";
    } catch (const DatabaseException& error) {
        EXPECT_EQ(error.Error(), DatabaseError::Unavailable);
    }
    EXPECT_TRUE(Stored("users/u1/data/crystal").is_null());
    AwaitTask(app, database->Root().Child("users/u1/timers/timer30m").SetValueAsync(1));
    EXPECT_EQ(Stored("users/u1/timers/timer30m"), 1) << "other paths still work";
}

TEST_F(FaultInjectingDatabaseTest, AFailedCallKindLeavesTheOtherKindsWorking) {
    // With no path given, the rule fits reads anywhere, while writes go on working.
    database->Fail({std::nullopt, DatabaseCall::GetValue});
    AwaitTask(app, database->Root().Child("users/u1/data/lamp").SetValueAsync("1"));
    EXPECT_THROW(AwaitTask(app, database->Root().Child("users/u1/data/lamp").GetValueAsync()),
                 DatabaseException);
    database->ClearRules();
    EXPECT_EQ(AwaitTask(app, database->Root().Child("users/u1/data/lamp").GetValueAsync()).Value(), "1");
}

TEST_F(FaultInjectingDatabaseTest, AFailureOnAnyPathOfAMultiPathUpdateFailsTheWholeUpdate) {
    // The update's second key resolves to users/u1/achievements/SetupVarmo, which is under this
    // rule. The first key is not, yet it must not be written either: the update succeeds or fails
    // as a whole.
    database->Fail({DatabasePath::Parse("users/u1/achievements"), std::nullopt});
    const auto update = database->Root()
                            .Child("users/u1")
                            .UpdateChildrenAsync({{"data/crystal", "60"}, {"achievements/SetupVarmo", "2"}});
    EXPECT_THROW(AwaitTask(app, update), DatabaseException);
    EXPECT_TRUE(Stored("users/u1").is_null());
    database->ClearRules();
    AwaitTask(app, database->Root()
                       .Child("users/u1")
                       .UpdateChildrenAsync({{"data/crystal", "60"}, {"achievements/SetupVarmo", "2"}}));
    // Keys with slashes are stored as nested objects.
    EXPECT_EQ(Stored("users/u1"),
              json({{"data", {{"crystal", "60"}}}, {"achievements", {{"SetupVarmo", "2"}}}}));
}

TEST_F(FaultInjectingDatabaseTest, ACutOffLetsTheFirstCallsThroughAndNoLaterOneReachesTheDatabaseOrEnds) {
    // The write and the read below use up the two calls; the third is swallowed and neither
    // succeeds nor fails.
    database->CutOffAfter(2);
    const auto user = database->Root().Child("users/u1/data");
    AwaitTask(app, user.Child("crystal").SetValueAsync("1"));
    EXPECT_EQ(AwaitTask(app, user.Child("crystal").GetValueAsync()).Value(), "1");
    const auto lost = user.Child("lamp").SetValueAsync("2");
    app.RunFrames(20);
    EXPECT_FALSE(lost.IsCompleted());
    EXPECT_TRUE(Stored("users/u1/data/lamp").is_null());
    // Clearing the rules also cancels the swallowed call, so code waiting on it gets TaskCancelled
    // instead of waiting for ever.
    database->ClearRules();
    EXPECT_THROW(AwaitTask(app, lost), engine::TaskCancelled);
    AwaitTask(app, user.Child("lamp").SetValueAsync("3"));
    EXPECT_EQ(Stored("users/u1/data/lamp"), "3") << "a new run reaches the database again";
}

TEST_F(FaultInjectingDatabaseTest, AHeldCallCompletesOnlyWhenReleased) {
    // A hold keeps back the answer, not the call: the value is already stored while the caller
    // still waits.
    database->Hold({DatabasePath::Parse("users/u1/data"), DatabaseCall::SetValue});
    const auto first = database->Root().Child("users/u1/data/crystal").SetValueAsync("5");
    const auto second = database->Root().Child("users/u1/data/lamp").SetValueAsync("2");
    EXPECT_EQ(database->HeldCount(), 2u);
    EXPECT_EQ(Stored("users/u1/data/crystal"), "5") << "the held write itself went through";
    app.RunFrames(10);
    EXPECT_FALSE(first.IsCompleted());

    // Answers are released in the order of the calls, so the second write stays pending.
    database->ReleaseOldest();
    AwaitTask(app, first);
    app.RunFrames(10);
    EXPECT_FALSE(second.IsCompleted());
    database->ReleaseAll();
    AwaitTask(app, second);
    EXPECT_EQ(database->HeldCount(), 0u);
}

TEST_F(FaultInjectingDatabaseTest, AHeldFailureIsAlsoHeld) {
    database->Hold({std::nullopt, std::nullopt});
    // No failure rule is set. The refusal comes from the inner database, because u1 is signed in
    // and the path belongs to u2.
    const auto refused = database->Root().Child("users/u2/data").GetValueAsync();
    // The value is not used; waiting for it runs the application while the refused read is
    // pending.
    Stored("users/u1");
    app.RunFrames(10);
    EXPECT_FALSE(refused.IsCompleted());
    database->ReleaseAll();
    EXPECT_THROW(AwaitTask(app, refused), DatabaseException);
}

} // namespace
