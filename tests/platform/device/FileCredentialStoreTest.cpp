/*
 * Checks that secrets are kept in a file that survives a reopen, has owner-only permissions and is
 * refused when damaged. The tests look at the file itself as well as the store, since its mode and
 * the temporary file beside it matter too. A last test covers the random ids and tokens.
 */
#include "platform/device/FileCredentialStore.h"

#include "platform/device/SecureRandom.h"
#include "platform/storage/StorageException.h"
#include "support/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

namespace {

using platform::FileCredentialStore;
using platform::SecureRandom;
using platform::StorageException;
using testsupport::TemporaryFolder;

// The mask keeps the nine permission bits and drops the file type that stat puts in the same
// field.
mode_t ModeOf(const std::filesystem::path& file) {
    struct stat status {};
    EXPECT_EQ(stat(file.c_str(), &status), 0);
    return status.st_mode & 0777;
}

class FileCredentialStoreTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
    std::filesystem::path file = folder / "credentials.json";
};

TEST_F(FileCredentialStoreTest, KeepsSecretsAcrossAReopen) {
    {
        FileCredentialStore store(file);
        EXPECT_FALSE(store.Get("device.password"));
        store.Set("device.password", "s3cr3t");
        store.Set("accounts.session", "token");
        store.Remove("accounts.session");
        // Removing a name that was never set is allowed and changes nothing.
        store.Remove("never-set");
    }
    FileCredentialStore reopened(file);
    EXPECT_EQ(reopened.Get("device.password"), "s3cr3t");
    EXPECT_FALSE(reopened.Get("accounts.session"));
}

TEST_F(FileCredentialStoreTest, TheFileIsOnlyEverReadableByTheUser) {
    // A umask of 0 takes no permissions away, so the store has to ask for 0600 itself. The umask
    // belongs to the whole process and is put back before anything is checked.
    const mode_t previous = umask(0);
    FileCredentialStore store(file);
    store.Set("device.password", "s3cr3t");
    umask(previous);
    EXPECT_EQ(ModeOf(file), 0600u) << "the mode does not depend on the umask";
}

TEST_F(FileCredentialStoreTest, ALeftoverTemporaryFileIsReplacedNotReused) {
    const auto leftover = folder / "credentials.json.new";
    std::ofstream(leftover) << "stale";
    // The leftover is open to everybody. Had the store written into it and renamed it, the final
    // file would have kept that mode and not 0600.
    std::filesystem::permissions(leftover, std::filesystem::perms::all);
    FileCredentialStore store(file);
    store.Set("device.password", "s3cr3t");
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

TEST_F(FileCredentialStoreTest, ADamagedFileIsReportedNotIgnored) {
    std::ofstream(file) << "{ not json";
    // The braces are needed: with parentheses the statement would declare a variable called file
    // instead of opening the store.
    EXPECT_THROW(FileCredentialStore{file}, StorageException);
}

TEST(SecureRandomTest, TokensAndIdsHaveTheirShapeAndDoNotRepeat) {
    std::set<std::string> ids;
    for (int index = 0; index < 200; ++index) {
        const std::string id = SecureRandom::AlphanumericId(28);
        ASSERT_EQ(id.size(), 28u);
        ASSERT_TRUE(
            std::all_of(id.begin(), id.end(), [](char character) { return std::isalnum(character) != 0; }));
        ids.insert(id);
    }
    // The set drops duplicates, so a size of 200 means that no id came up twice.
    EXPECT_EQ(ids.size(), 200u);
    const std::string token = SecureRandom::HexToken(32);
    // Each of the 32 bytes is written as two hex digits.
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(token, SecureRandom::HexToken(32));
}

} // namespace
