/*
 * Runs one set of checks against two settings stores, one in memory and one backed by SQLite,
 * through their shared interface, so both must treat missing keys, kinds of value, deletion and
 * unusual keys alike. The typed fixture builds the store that its type parameter names. The
 * remaining tests concern SQLite alone: they close a file and open it again to see what survived,
 * or give a path that cannot be opened.
 */
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "support/TemporaryFolder.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::MemorySettingsStore;
using platform::SettingsStore;
using platform::SqliteSettingsStore;
using testsupport::TemporaryFolder;

// Makes the store under test; the SQLite one lives in a fresh folder.
template <class Store> class SettingsStoreConformanceTest : public ::testing::Test {
protected:
    std::unique_ptr<SettingsStore> Make() {
        // The branch not taken is discarded at compile time, so a store without a path constructor
        // still compiles.
        if constexpr (std::is_same_v<Store, SqliteSettingsStore>) {
            return std::make_unique<SqliteSettingsStore>(folder / "settings.sqlite");
        } else {
            return std::make_unique<Store>();
        }
    }

    // Must stay above the store: Make uses the folder while the store is being initialised, and on
    // the way out the store is closed before its folder goes.
    TemporaryFolder folder;
    std::unique_ptr<SettingsStore> store = Make();
};

using Stores = ::testing::Types<MemorySettingsStore, SqliteSettingsStore>;
// Each typed test runs once per listed type, so adding a store to the list puts it under the same
// checks.
TYPED_TEST_SUITE(SettingsStoreConformanceTest, Stores);

TYPED_TEST(SettingsStoreConformanceTest, MissingKeysReadAsTheCallersDefault) {
    // The base class depends on the template parameter, so the member is found only through
    // "this".
    SettingsStore& store = *this->store;
    EXPECT_FALSE(store.HasKey("sound"));
    EXPECT_EQ(store.GetInt("sound"), 0);
    // A default other than 0 shows that the caller's value is returned and not a fixed one.
    EXPECT_EQ(store.GetInt("book_quit_id", -1), -1);
    EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("language"), "");
    EXPECT_EQ(store.GetString("is_player_rewiewed", "false"), "false");
}

TYPED_TEST(SettingsStoreConformanceTest, ValuesComeBackAsWritten) {
    SettingsStore& store = *this->store;
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    // 0.1f has no exact binary form, and the exact comparison below demands the very same float
    // back, not a rounded one.
    store.SetFloat("volume", 0.1f);
    store.SetString("language", "Rus");
    // Characters of two and three bytes in UTF-8 must come back unchanged.
    store.SetString("name", "Алиса — 日本");
    store.SetString("empty", "");

    // The default of 7 differs from the stored limit, so a failed read cannot pass for a good one.
    EXPECT_EQ(store.GetInt("min", 7), INT_MIN);
    EXPECT_EQ(store.GetInt("max", 7), INT_MAX);
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetString("language"), "Rus");
    EXPECT_EQ(store.GetString("name"), "Алиса — 日本");
    EXPECT_TRUE(store.HasKey("empty")) << "an empty text is a stored value, not a missing key";
    EXPECT_EQ(store.GetString("empty", "default"), "");
}

TYPED_TEST(SettingsStoreConformanceTest, ReadingTheWrongKindGivesTheDefault) {
    SettingsStore& store = *this->store;
    store.SetString("text", "5");
    store.SetInt("number", 5);
    store.SetFloat("real", 2.0f);

    EXPECT_EQ(store.GetInt("text", -1), -1) << "a text that looks like a number is still a text";
    EXPECT_EQ(store.GetFloat("text", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("number", "none"), "none");
    // Numbers are not converted either: the stored int 5 read as a float gives -1.0, not 5.0.
    EXPECT_EQ(store.GetFloat("number", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("real", -1), -1);
    EXPECT_EQ(store.GetString("real", "none"), "none");
}

TYPED_TEST(SettingsStoreConformanceTest, WritingAnotherKindReplacesTheValue) {
    SettingsStore& store = *this->store;
    store.SetString("tutorial", "done");
    store.SetInt("tutorial", 1);
    EXPECT_EQ(store.GetInt("tutorial"), 1);
    // The first text must be gone; a store that kept each kind apart would still answer "done".
    EXPECT_EQ(store.GetString("tutorial", "none"), "none");
}

TYPED_TEST(SettingsStoreConformanceTest, DeleteRemovesOneKeyAndDeleteAllRemovesEvery) {
    SettingsStore& store = *this->store;
    store.SetInt("node", 12);
    store.SetInt("seconds", 30);
    store.DeleteKey("node");
    // Deleting a key that was never stored must pass quietly and leave the others alone.
    store.DeleteKey("never-stored");
    EXPECT_FALSE(store.HasKey("node"));
    EXPECT_EQ(store.GetInt("node"), 0);
    EXPECT_EQ(store.GetInt("seconds"), 30);

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("seconds"));
}

TYPED_TEST(SettingsStoreConformanceTest, KeysAreTakenLiterally) {
    SettingsStore& store = *this->store;
    // Holds a quote and a whole SQL statement. Pasted into the query text it would wipe the table,
    // so the surviving "keep" shows that the key is handled as data.
    const std::string hostile = "x'); DELETE FROM settings; --";
    store.SetInt("keep", 1);
    store.SetString(hostile, "value");
    EXPECT_EQ(store.GetString(hostile), "value");
    EXPECT_EQ(store.GetInt("keep"), 1);
    EXPECT_FALSE(store.HasKey("x"));
}

// The SQLite store keeps what it was given across a restart, kinds included.
class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
    // Initialised from the folder, so it has to be declared after it.
    std::filesystem::path file = folder / "settings.sqlite";
};

TEST_F(SqliteSettingsStoreTest, ReopeningKeepsValuesAndKinds) {
    {
        // The inner scope closes this store before the file is opened again. Save is not called,
        // so writing or closing alone must keep the values.
        SqliteSettingsStore store(file);
        store.SetInt("node", 42);
        store.SetFloat("volume", 0.25f);
        store.SetString("language", "Esp");
        store.SetString("numeric_text", "7");
        store.SetInt("deleted", 1);
        store.DeleteKey("deleted");
    }
    SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("node"), 42);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.25f);
    EXPECT_EQ(reopened.GetString("language"), "Esp");
    // The text "7" must still be a text after the restart, so the kind is stored along with the
    // value.
    EXPECT_EQ(reopened.GetInt("numeric_text", -1), -1);
    EXPECT_FALSE(reopened.HasKey("deleted"));
}

TEST_F(SqliteSettingsStoreTest, DeleteAllAndSaveLastAcrossARestart) {
    {
        SqliteSettingsStore store(file);
        store.SetInt("a", 1);
        store.DeleteAll();
        // Written after the wipe, so a restart that lost the order of the steps would show up as a
        // missing "b" or a surviving "a".
        store.SetInt("b", 2);
        store.Save();
    }
    SqliteSettingsStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_EQ(reopened.GetInt("b"), 2);
}

TEST_F(SqliteSettingsStoreTest, AFileThatCannotBeOpenedFailsAtOnce) {
    // SQLite does not create missing parent folders, so the open fails, and the constructor has to
    // report it rather than the first read or write.
    EXPECT_THROW(SqliteSettingsStore(folder / "missing-folder" / "settings.sqlite"), std::runtime_error);
}

} // namespace
