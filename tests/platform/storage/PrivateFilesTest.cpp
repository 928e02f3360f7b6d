/*
 * Checks on a real file system that PrivateFiles creates and tightens files and folders to
 * owner-only modes, refuses symbolic links by default, and reads only regular files within a size
 * limit. The tests work in a TemporaryFolder of their own, first setting up the awkward starting
 * state with plain system calls, then calling PrivateFiles and inspecting modes, exceptions or
 * contents.
 */
#include "platform/storage/PrivateFiles.h"

#include "platform/storage/StorageException.h"
#include "support/TemporaryFolder.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using platform::PrivateFiles;
using platform::StorageException;
using testsupport::TemporaryFolder;

// Uses lstat, so a link would report its own mode and not its target's. The mask drops the file
// type but keeps the setuid, setgid and sticky bits, so a comparison with 0600 also proves those
// are clear.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Sets the process umask for the test's life, as another user's shell might have it.
class Umask {
public:
    explicit Umask(mode_t mask) : _previous(umask(mask)) {}
    ~Umask() { umask(_previous); }

private:
    mode_t _previous;
};

TEST(PrivateFilesTest, FilesAndFoldersAreOwnerOnlyWhateverTheUmaskAndTheirEarlierMode) {
    TemporaryFolder folder;
    // With a mask of 0 the kernel removes no permission bits, so the 0600 and 0700 expected below
    // can come only from the calls under test.
    const Umask open(0);
    const std::filesystem::path data = folder / "data";
    ASSERT_EQ(mkdir(data.c_str(), 0755), 0);
    std::ofstream(data / "old.jsonl") << "line\n";
    chmod((data / "old.jsonl").c_str(), 0666);

    PrivateFiles::MakePrivateFolder(data);
    PrivateFiles::MakePrivateFolder(folder / "new" / "nested");
    PrivateFiles::OpenForAppend(data / "old.jsonl");
    PrivateFiles::OpenForAppend(data / "new.jsonl");
    PrivateFiles::OpenForUpdate(data / "new.sqlite");

    EXPECT_EQ(ModeOf(data), 0700u);
    EXPECT_EQ(ModeOf(folder / "new" / "nested"), 0700u);
    for (const char* file : {"old.jsonl", "new.jsonl", "new.sqlite"}) {
        EXPECT_EQ(ModeOf(data / file), 0600u) << file;
    }
}

TEST(PrivateFilesTest, ALinkInAFilesPlaceIsNeverFollowed) {
    TemporaryFolder folder;
    std::ofstream(folder / "target") << "secret of another place";
    std::filesystem::create_symlink(folder / "target", folder / "events.jsonl");
    EXPECT_THROW(PrivateFiles::OpenForAppend(folder / "events.jsonl"), StorageException);
    EXPECT_THROW(PrivateFiles::ReadRegular(folder / "events.jsonl", 1024), StorageException);
    EXPECT_EQ(PrivateFiles::ReadRegular(folder / "events.jsonl", 1024, PrivateFiles::Links::Follow),
              "secret of another place");
    // Reading the target again shows that the refused append neither truncated nor changed it.
    std::ifstream target(folder / "target");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "secret of another place");
}

TEST(PrivateFilesTest, OnlyRegularFilesUpToTheLimitAreReadAndAFifoNeverWaits) {
    TemporaryFolder folder;
    // Opening a fifo normally blocks until its other end is opened, and nothing opens it here.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder");
    std::ofstream(folder / "big") << std::string(2048, 'x');

    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(PrivateFiles::ReadRegular(folder / "fifo", 1024), StorageException);
    EXPECT_THROW(PrivateFiles::OpenForAppend(folder / "fifo"), StorageException);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_THROW(PrivateFiles::ReadRegular(folder / "folder", 1024), StorageException);
    EXPECT_THROW(PrivateFiles::ReadRegular(folder / "big", 1024), StorageException);
    // The limit is inclusive: 2048 bytes are refused at 1024 but read whole at exactly 2048.
    EXPECT_EQ(PrivateFiles::ReadRegular(folder / "big", 2048).size(), 2048u);
}

} // namespace
