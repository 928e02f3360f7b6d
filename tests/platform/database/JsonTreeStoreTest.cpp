/*
 * Exercises the JSON tree store against a real database file in a temporary folder. The fixture
 * opens a store, the tests write values at slash-separated paths and read whole subtrees back, and
 * several reopen the file to show that the result comes from disk. The later tests load starting
 * values from a folder of JSON files, which has to be created before a seed is written into it.
 */
#include "platform/database/JsonTreeStore.h"

#include "platform/database/DatabaseException.h"
#include "platform/storage/StorageException.h"
#include "support/CaseNames.h"
#include "support/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace {

using nlohmann::json;
using platform::DatabaseError;
using platform::DatabaseException;
using platform::DatabasePath;
using platform::JsonTreeStore;
using platform::StorageException;
using testsupport::TemporaryFolder;

class JsonTreeStoreTest : public ::testing::Test {
protected:
    // The old store is destroyed before the new one is made, so the file isn't open twice and the
    // next read can't come from the old object's memory.
    void Reopen() {
        store.reset();
        store = std::make_unique<JsonTreeStore>(file);
    }
    json Read(const char* path) { return store->Read(DatabasePath::Parse(path)).Value(); }
    void Write(const char* path, const json& value, const json& priority = nullptr) {
        store->Write(DatabasePath::Parse(path), value, priority);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before SeedOnce reads it.
    void WriteSeed(const char* name, const std::string& text) { std::ofstream(seeds / name) << text; }

    // The order of these members matters: the paths and the store are built from the ones above
    // them, and destruction runs in reverse, so the store is gone before the folder is.
    TemporaryFolder folder;
    std::filesystem::path file = folder / "database.sqlite";
    std::filesystem::path seeds = folder / "remote";
    std::unique_ptr<JsonTreeStore> store = std::make_unique<JsonTreeStore>(file);
};

TEST_F(JsonTreeStoreTest, WritesSurviveAReopenWithTheirJsonTypes) {
    const json record = {{"data", {{"crystal", "5"}, {"lamp", 1}, {"exist", true}, {"rate", 0.5}}},
                         {"timers", {{"timer24h", 1700000000123}}},
                         {"name", "Алиса"}};
    Write("users/u1", record);
    Reopen();
    EXPECT_EQ(Read("users/u1"), record);
    EXPECT_TRUE(Read("users/u1/data/crystal").is_string()) << "a text stays a text";
    EXPECT_TRUE(Read("users/u1/data/exist").is_boolean());
    // This number doesn't fit in 32 bits, so it also shows that integers keep their 64-bit range.
    EXPECT_EQ(Read("users/u1/timers/timer24h").get<std::int64_t>(), 1700000000123);
}

TEST_F(JsonTreeStoreTest, ASubtreeReadStopsAtItsOwnKeys) {
    Write("users/u1/data/crystal", "5");
    // Both neighbours begin with the text "users/u1". In byte order '-' comes just before '/' and
    // '0' just after it, so a plain prefix match would wrongly take in both of them.
    Write("users/u10/data/crystal", "7");
    Write("users/u1-x/data/crystal", "9");
    EXPECT_EQ(Read("users/u1"), json({{"data", {{"crystal", "5"}}}}));
    // "users/u" is only part of a key, not a node, so it has no value even though stored paths
    // start with it.
    EXPECT_TRUE(Read("users/u").is_null());
}

TEST_F(JsonTreeStoreTest, WritingReplacesTheWholeSubtreeAndLeavesSiblingsAlone) {
    Write("users/u1/data", {{"crystal", "5"}, {"lamp", "1"}});
    Write("users/u1/timers", {{"timer30m", 10}});
    // The new value has no "lamp", so the old one must go: a write replaces a node and doesn't
    // merge into it. The timers sit beside the written path and stay.
    Write("users/u1/data", {{"crystal", "6"}});
    EXPECT_EQ(Read("users/u1"), json({{"data", {{"crystal", "6"}}}, {"timers", {{"timer30m", 10}}}}));
}

TEST_F(JsonTreeStoreTest, AValueBelowALeafTurnsTheLeafIntoAParent) {
    Write("a", 5);
    // A node holds either a plain value or children, so the 5 is dropped when "b" appears below
    // it. The write of "leaf again" goes the other way and drops "b".
    Write("a/b", 1);
    EXPECT_EQ(Read("a"), json({{"b", 1}}));
    Write("a", "leaf again");
    EXPECT_EQ(Read("a"), "leaf again");
    EXPECT_TRUE(Read("a/b").is_null());
}

TEST_F(JsonTreeStoreTest, NullAndEmptyObjectsRemove) {
    Write("users/u1/data", {{"crystal", "5"}, {"lamp", "1"}});
    Write("users/u1/data/crystal", nullptr);
    EXPECT_EQ(Read("users/u1/data"), json({{"lamp", "1"}}));
    // "data" was the last thing below "users/u1", so the parent vanishes with it and reads as
    // null, not as an empty object.
    Write("users/u1/data", json::object());
    EXPECT_TRUE(Read("users/u1").is_null());
}

TEST_F(JsonTreeStoreTest, ArraysReadBackAsArrays) {
    Write("list", {"a", "b", "c"});
    EXPECT_EQ(Read("list"), json({"a", "b", "c"}));
    EXPECT_EQ(Read("list/1"), "b");
    // Keys that are whole numbers turn into an array when enough of them are there. Here 3 of the
    // indexes 0 to 3 exist and the gap at 2 is filled with null; below, only 2 of the indexes 0 to
    // 9 exist, so the value stays an object.
    Write("sparse", {{"0", 1}, {"1", 2}, {"3", 4}});
    EXPECT_EQ(Read("sparse"), json({1, 2, nullptr, 4}));
    Write("keys", {{"1", 1}, {"9", 2}});
    EXPECT_EQ(Read("keys"), json({{"1", 1}, {"9", 2}})) << "mostly missing indexes stay an object";
}

TEST_F(JsonTreeStoreTest, ABadKeyInsideAValueWritesNothing) {
    Write("users/u1/data/crystal", "5");
    try {
        // The value mixes a good change with a bad key. "crystal" must still be "5" at the end,
        // which shows that the good part wasn't written before the bad key was found.
        Write("users/u1", {{"data", {{"crystal", "6"}}}, {"evil.key", 1}});
        FAIL() << "a key with '.' was accepted";
    } catch (const DatabaseException& error) {
        EXPECT_EQ(error.Error(), DatabaseError::InvalidPath);
    }
    // A slash is a separator in a path but is refused inside a key of a value, and so is an empty
    // key.
    EXPECT_THROW(Write("users/u1", {{"a/b", 1}}), DatabaseException);
    EXPECT_THROW(Write("users/u1", {{"", 1}}), DatabaseException);
    EXPECT_EQ(Read("users/u1"), json({{"data", {{"crystal", "5"}}}}));
}

TEST_F(JsonTreeStoreTest, AMultiPathWriteIsAllOrNothing) {
    Write("users/u1/data", {{"crystal", "50"}, {"lamp", "1"}});
    // The three nodes go in as one write, and the null among them removes "lamp" just as a single
    // write of null would.
    store->WriteAll({{DatabasePath::Parse("users/u1/data/crystal"), "60"},
                     {DatabasePath::Parse("users/u1/achievements/SetupVarmo"), "2"},
                     {DatabasePath::Parse("users/u1/data/lamp"), nullptr}});
    Reopen();
    EXPECT_EQ(Read("users/u1"),
              json({{"data", {{"crystal", "60"}}}, {"achievements", {{"SetupVarmo", "2"}}}}));

    // The last node is bad: the nodes before it in the same write must not change either.
    EXPECT_THROW(store->WriteAll({{DatabasePath::Parse("users/u1/data/crystal"), "70"},
                                  {DatabasePath::Parse("users/u1/achievements"), {{"bad/key", "2"}}}}),
                 DatabaseException);
    Reopen();
    EXPECT_EQ(Read("users/u1/data/crystal"), "60");
    EXPECT_EQ(Read("users/u1/achievements/SetupVarmo"), "2");
}

TEST_F(JsonTreeStoreTest, ValuesTravelAsParametersNotAsSql) {
    const std::string hostile = "'); DROP TABLE leaves; --";
    Write("users/u1/data/name", hostile);
    // The quote, the semicolons and the spaces are legal in a key, so this text is one path
    // segment and has to come back unchanged as a key, not only as a value.
    Write("users/u1/data/x'; DELETE FROM leaves; --", 1);
    Reopen();
    EXPECT_EQ(Read("users/u1/data/name"), hostile);
    EXPECT_EQ(Read("users/u1/data/x'; DELETE FROM leaves; --"), 1);
}

TEST_F(JsonTreeStoreTest, PrioritiesBelongToTheNodeTheyWereSetOn) {
    // A priority may be a number or a text. It belongs to the child it was written with, so
    // "scores" itself still has none.
    Write("scores/anna", 10, 3);
    Write("scores/boris", 20, "b");
    auto scores = store->Read(DatabasePath::Parse("scores"));
    auto children = scores.Children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].Priority(), 3);
    EXPECT_EQ(children[1].Priority(), "b");
    EXPECT_TRUE(scores.Priority().is_null());

    Write("scores/anna", 11);
    EXPECT_TRUE(store->Read(DatabasePath::Parse("scores/anna")).Priority().is_null())
        << "a set without a priority clears it";
    // An object can't serve as a priority, so the write is refused.
    EXPECT_THROW(Write("scores/anna", 1, json::object()), DatabaseException);
}

TEST_F(JsonTreeStoreTest, ARemovedNodeLosesItsPriority) {
    Write("group", {{"only", 1}}, 5);
    // Removing the only child removes "group" too, and its priority of 5 with it. When
    // "group/next" brings the node back, it starts without a priority.
    Write("group/only", nullptr);
    Write("group/next", 2);
    EXPECT_TRUE(store->Read(DatabasePath::Parse("group")).Priority().is_null());
}

TEST_F(JsonTreeStoreTest, SeedsArePathsToValuesWrittenOnTheFirstStartOnly) {
    std::filesystem::create_directory(seeds);
    WriteSeed("rules.json", R"({"ruleCheck": {"isServerStop": false, "Android version": "1.0"}})");
    // The top-level keys of a seed file are paths, so "priceTable/US" fills a node two levels
    // down.
    WriteSeed("prices.json", R"({"priceTable/US": {"registrationReward": 50, "refferal": "10|20|30|40"}})");
    WriteSeed("notes.txt", "not a seed");
    store->SeedOnce(seeds);
    EXPECT_EQ(Read("ruleCheck/Android version"), "1.0");
    EXPECT_EQ(Read("priceTable/US/registrationReward"), 50);

    // One value is changed in the store and another in the seed file. After the second SeedOnce
    // the stored true must still be there and the version must still be "1.0", so the new seed
    // text had no effect on either.
    Write("ruleCheck/isServerStop", true);
    WriteSeed("rules.json", R"({"ruleCheck": {"isServerStop": false, "Android version": "2.0"}})");
    Reopen();
    store->SeedOnce(seeds);
    EXPECT_EQ(Read("ruleCheck"), json({{"isServerStop", true}, {"Android version", "1.0"}}))
        << "a later start keeps the stored tree";
}

// Two seed files that must be refused as a set; the name becomes the last part of the test's name.
struct BadSeed {
    const char* name;
    const char* first;
    const char* second;
};
using testsupport::PrintTo;

class JsonTreeStoreBadSeedTest : public JsonTreeStoreTest, public ::testing::WithParamInterface<BadSeed> {};

TEST_P(JsonTreeStoreBadSeedTest, FailsTheStartAndSeedsNothing) {
    std::filesystem::create_directory(seeds);
    WriteSeed("a.json", GetParam().first);
    WriteSeed("b.json", GetParam().second);
    EXPECT_ANY_THROW(store->SeedOnce(seeds));
    // Each first file has a good "ruleCheck" entry, so finding nothing there shows that the files
    // are not written one by one as they are read.
    EXPECT_TRUE(Read("ruleCheck").is_null());
    EXPECT_TRUE(Read("priceTable").is_null());
}

// In OverlappingPaths each file is fine alone, but "priceTable" in the first already contains
// "priceTable/US" from the second, so the result would depend on their order. In the other cases
// the second file is bad by itself.
INSTANTIATE_TEST_SUITE_P(
    Seeds, JsonTreeStoreBadSeedTest,
    ::testing::Values(BadSeed{"OverlappingPaths", R"({"priceTable": {"US": {}}, "ruleCheck": {"a": 1}})",
                              R"({"priceTable/US": {"registrationReward": 50}})"},
                      BadSeed{"BrokenJson", R"({"ruleCheck": {"a": 1}})", R"({"priceTable/US": )"},
                      BadSeed{"NotAnObject", R"({"ruleCheck": {"a": 1}})", R"([1, 2])"},
                      BadSeed{"BadPath", R"({"ruleCheck": {"a": 1}})", R"({"price.Table": 1})"}),
    [](const ::testing::TestParamInfo<BadSeed>& info) { return info.param.name; });

TEST_F(JsonTreeStoreTest, AMissingSeedFolderFailsTheStart) {
    EXPECT_THROW(store->SeedOnce(folder / "no-such-folder"), StorageException);
}

} // namespace
