/*
 * Runs one permission check against three SQLite-backed stores. Each case supplies a function that
 * opens its store at a given path and writes one value; the shared test calls it inside a folder
 * that others can list, then examines the files left there. A new store is covered by adding a row
 * to the instantiation.
 */
#include "platform/storage/SqliteConnection.h"

#include "platform/accounts/AccountStore.h"
#include "platform/database/JsonTreeStore.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "support/CaseNames.h"
#include "support/TemporaryFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using testsupport::TemporaryFolder;

struct StoreCase {
    const char* name;
    // Must create its store at the given path and write something to it, since the test fails when
    // no file appears.
    std::function<void(const std::filesystem::path&)> openAndWrite;
};
using testsupport::PrintTo;

class SqliteFileModeTest : public ::testing::TestWithParam<StoreCase> {};

// The user may point the data folder at one that others can list (--data-dir); the account file holds
// password hashes and session digests, so every SQLite file and its log are the user's alone regardless.
TEST_P(SqliteFileModeTest, FilesAreOwnerOnlyEvenInAnOpenFolder) {
    TemporaryFolder folder;
    // The temporary folder starts as 0700 because mkdtemp makes it so. Opening it to 0755 leaves
    // the files' own modes as the only protection.
    std::filesystem::permissions(
        folder.Path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                           std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                           std::filesystem::perms::others_exec);
    // 022 is a common mask that leaves the read bits alone: a file requested as 0644 stays 0644,
    // which the check below rejects. The mask belongs to the whole process, so it is put back
    // right after the write.
    const mode_t previous = umask(022);
    GetParam().openAndWrite(folder / "store.sqlite");
    umask(previous);

    const auto files = folder.Files();
    // Without this, an empty folder would let the loop pass having checked nothing.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        struct stat status {};
        ASSERT_EQ(stat(file.c_str(), &status), 0) << file;
        // 0077 selects the group and other bits, so 0600 gives 0 while 0640 gives 0040 and fails.
        EXPECT_EQ(status.st_mode & 0077, 0u) << file << " is open to others";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SqliteFileModeTest,
    ::testing::Values(StoreCase{"Accounts",
                                [](const std::filesystem::path& file) {
                                    platform::AccountStore store(file);
                                    store.CreateProviderAccount("games", "digest",
                                                                std::chrono::system_clock::now());
                                }},
                      StoreCase{
                          "Database",
                          [](const std::filesystem::path& file) {
                              platform::JsonTreeStore store(file);
                              store.Write(platform::DatabasePath::Parse("users/a"), {{"name", "A"}}, nullptr);
                          }},
                      StoreCase{"Settings",
                                [](const std::filesystem::path& file) {
                                    platform::SqliteSettingsStore store(file);
                                    store.SetString("key", "value");
                                }}),
    [](const ::testing::TestParamInfo<StoreCase>& info) { return info.param.name; });

} // namespace
