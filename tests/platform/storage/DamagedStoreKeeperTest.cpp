/*
 * Tests a keeper that opens a store and, when the file is damaged, moves it aside under a dated
 * name so that a fresh store can take its place. A test gives Open the path and a function that
 * builds the store, then looks at the list of kept files, their bytes or type, and the store
 * itself. Parameterised suites repeat one check over a table of damages, for the SQLite settings
 * and for the JSON credentials. Failures that are not damage must reach the caller with the file
 * left in place.
 */
#include "platform/storage/DamagedStoreKeeper.h"

#include "platform/device/FileCredentialStore.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "support/CaseNames.h"
#include "support/TemporaryFolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

using platform::DamagedStoreKeeper;
using platform::FileCredentialStore;
using platform::SqliteSettingsStore;
using testsupport::PrintTo;
using testsupport::TemporaryFolder;

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // when this returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    // The empty braces make the end-of-stream iterator, so the whole file is read, line ends
    // included.
    return {std::istreambuf_iterator<char>(input), {}};
}

// A fixed time, so the kept name is known.
DamagedStoreKeeper Keeper() {
    return DamagedStoreKeeper(
        [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1798400000)); });
}
// The 1798400000 seconds of the fixed clock written as a UTC date and time; change the two
// together.
constexpr const char* Stamp = "20261227T193320Z";

struct Damage {
    // Becomes part of the test's name, where only letters and digits are allowed.
    const char* name;
    // Damages the file; the folder is there for a link's target.
    std::function<void(const std::filesystem::path& file, const TemporaryFolder& folder)> apply;
};

const std::vector<Damage> SettingsDamages{
    {"Truncated",
     [](const std::filesystem::path& file, const TemporaryFolder&) {
         // The first half still begins like a SQLite database, so the damage shows only in the
         // pages that are gone.
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
     }},
    {"Garbage", [](const std::filesystem::path& file,
                   const TemporaryFolder&) { WriteBytes(file, std::string(8192, '\x5a')); }},
    {"ReplacedByAFolder",
     [](const std::filesystem::path& file, const TemporaryFolder&) {
         std::filesystem::remove(file);
         std::filesystem::create_directory(file);
     }},
    {"ReplacedByALink",
     [](const std::filesystem::path& file, const TemporaryFolder& folder) {
         // The link leads to a whole database, so it is the link itself that has to count as
         // damage.
         std::filesystem::rename(file, folder / "elsewhere.sqlite");
         std::filesystem::create_symlink(folder / "elsewhere.sqlite", file);
     }},
    {"ReplacedByAFifo",
     [](const std::filesystem::path& file, const TemporaryFolder&) {
         std::filesystem::remove(file);
         // Opening a fifo for reading normally waits for a writer, so a keeper that did not look
         // at the type first could hang here.
         ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
     }},
};

class DamagedSettingsStoreTest : public ::testing::TestWithParam<Damage> {
protected:
    TemporaryFolder folder;
    std::filesystem::path file = folder / "settings.sqlite";
};

TEST_P(DamagedSettingsStoreTest, IsKeptAsideAndAFreshStoreOpens) {
    {
        SqliteSettingsStore store(file);
        // About 20,000 bytes of values spread the database over several pages, so that cutting it
        // in half loses content.
        for (int key = 0; key < 200; ++key) {
            store.SetString("key" + std::to_string(key), std::string(100, 'v'));
        }
        store.Save();
    }
    GetParam().apply(file, folder);
    // symlink_status does not follow links, so a link is recorded as a link and not as the file it
    // leads to.
    const std::filesystem::file_type damagedType = std::filesystem::symlink_status(file).type();

    DamagedStoreKeeper keeper = Keeper();
    const auto store = keeper.Open(file, [&] { return std::make_unique<SqliteSettingsStore>(file); });
    // Asserted, since front() on an empty list would be undefined.
    ASSERT_EQ(keeper.KeptAsideFiles().size(), 1u);
    const std::filesystem::path kept = keeper.KeptAsideFiles().front().keptAs;
    EXPECT_EQ(kept.filename(), std::string("settings.sqlite.damaged-") + Stamp);
    EXPECT_EQ(std::filesystem::symlink_status(kept).type(), damagedType)
        << "the damaged file is kept as it was";
    // This key was written before the damage, so its absence shows that the store is a new one.
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetString("language", "Eng");
    // A regular file now stands at the old path, so the write did not go through a link to its
    // former target.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSettingsStoreTest, ::testing::ValuesIn(SettingsDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST(DamagedStoreKeeperTest, AWholeStoreIsLeftAloneAndAnEmptiedOneIsNoDamage) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder / "settings.sqlite";
    // The temporary store closes the file at the end of the statement, before the keeper opens it.
    SqliteSettingsStore(file).SetInt("sound", 1);
    DamagedStoreKeeper keeper = Keeper();
    EXPECT_EQ(keeper.Open(file, [&] { return std::make_unique<SqliteSettingsStore>(file); })->GetInt("sound"),
              1);
    WriteBytes(folder / "emptied.sqlite", "");
    keeper.Open(folder / "emptied.sqlite",
                [&] { return std::make_unique<SqliteSettingsStore>(folder / "emptied.sqlite"); });
    EXPECT_TRUE(keeper.KeptAsideFiles().empty());
}

// A lock held by another process or a full disk passes; the reader's file must stay where it is.
TEST(DamagedStoreKeeperTest, AFailureThatIsNoDamageLeavesTheFileAlone) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder / "settings.sqlite";
    SqliteSettingsStore(file).SetInt("sound", 1);
    DamagedStoreKeeper keeper = Keeper();
    EXPECT_THROW(keeper.Open(file,
                             [&]() -> std::unique_ptr<SqliteSettingsStore> {
                                 throw platform::StorageException("SQLite failed: database is locked");
                             }),
                 platform::StorageException);
    EXPECT_TRUE(keeper.KeptAsideFiles().empty());
    // Opening the same path again finds the old value, so the file was neither moved nor replaced.
    EXPECT_EQ(SqliteSettingsStore(file).GetInt("sound"), 1);
}

TEST(DamagedStoreKeeperTest, AKeptFileIsNeverOverwrittenByALaterOne) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder / "credentials.json";
    DamagedStoreKeeper keeper = Keeper();
    // Both rounds get the same time from the fixed clock, so the dated names would clash unless
    // the keeper picks another for the second.
    for (const std::string damage : {"first", "second"}) {
        // Neither word is valid JSON, and the second one puts a damaged file back at the path that
        // the first round cleared.
        WriteBytes(file, damage);
        keeper.Open(file, [&] { return std::make_unique<FileCredentialStore>(file); });
    }
    ASSERT_EQ(keeper.KeptAsideFiles().size(), 2u);
    EXPECT_EQ(ReadBytes(keeper.KeptAsideFiles()[0].keptAs), "first");
    EXPECT_EQ(ReadBytes(keeper.KeptAsideFiles()[1].keptAs), "second");
    EXPECT_NE(keeper.KeptAsideFiles()[0].keptAs, keeper.KeptAsideFiles()[1].keptAs);
}

struct CredentialDamage {
    const char* name;
    std::string text;
};

class DamagedCredentialStoreTest : public ::testing::TestWithParam<CredentialDamage> {};

// A secret that is not a text used to be dropped, which made a new device password in its place.
TEST_P(DamagedCredentialStoreTest, IsKeptAsideWholeRatherThanReadInPart) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder / "credentials.json";
    WriteBytes(file, GetParam().text);
    DamagedStoreKeeper keeper = Keeper();
    const auto store = keeper.Open(file, [&] { return std::make_unique<FileCredentialStore>(file); });
    ASSERT_EQ(keeper.KeptAsideFiles().size(), 1u);
    // The kept copy must match byte for byte, so nothing was rewritten before the move.
    EXPECT_EQ(ReadBytes(keeper.KeptAsideFiles().front().keptAs), GetParam().text);
    // In the last case "session" is readable and only "password" has the wrong type; even so,
    // nothing may be carried over into the new store.
    EXPECT_FALSE(store->Get("session"));
}

// The damages are a text cut off inside a string, valid JSON that is not an object, and an object
// with one number among its secrets.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedCredentialStoreTest,
    ::testing::Values(CredentialDamage{"Truncated", R"({"session": "ab)"},
                      CredentialDamage{"NotAnObject", R"(["session"])"},
                      CredentialDamage{"SecretOfTheWrongType", R"({"session": "ab", "password": 12})"}),
    [](const ::testing::TestParamInfo<CredentialDamage>& info) { return info.param.name; });

} // namespace
