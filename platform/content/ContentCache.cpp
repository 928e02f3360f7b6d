/*
 * Mirrors content files into a cache folder and reads bundles back from there. SameFile, which
 * compares size and modification time, is the one test of whether a copy is current; IsCurrent,
 * MissingBytes and Store all rest on it. Store copies each outdated file through a temporary name,
 * stamps it with the source's time and renames it into place. Read takes whatever the cache holds
 * without comparing it to the source, so a caller that needs current data runs Store first. Sizes,
 * statuses, reads and writes of single copies reach them through OpenCacheFolder, which walks down
 * by descriptor.
 */
#include "platform/content/ContentCache.h"

#include "platform/content/ContentError.h"
#include "platform/storage/FileDescriptor.h"
#include "platform/storage/PrivateFiles.h"
#include "platform/storage/StorageException.h"

#include <cerrno>
#include <fcntl.h>
#include <fmt/format.h>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Progress is reported after each chunk: with full reads, a 150 KiB file takes chunks of 64, 64
// and 22 KiB and gives three reports.
constexpr std::size_t copyChunkBytes = 64 * 1024;
// No bundle file comes near this; a larger one is not content and would only fill the disk.
constexpr std::size_t maxContentFileBytes = 256 * 1024 * 1024;
constexpr mode_t ownerOnlyFile = S_IRUSR | S_IWUSR;
constexpr mode_t ownerOnlyFolder = S_IRWXU;

// Gives "a.bin.part" for "levels/a.bin". The name has no folder part because it is used relative
// to the target's own folder, which also keeps the later rename within one folder. Clear builds
// the same name to find leftovers.
std::string TemporaryName(const std::filesystem::path& target) {
    return target.filename().string() + ".part";
}

// The cache folder, or one of its folders, opened without following links. Walking one key at a time
// from the cache folder keeps every step inside it: a link planted anywhere in the cache is never
// followed. With create, missing folders are made owner-only and anything else in a folder's place (a
// link, a file) is removed first, since nothing in the cache is anybody's but the game's.
std::optional<FileDescriptor> OpenCacheFolder(const std::filesystem::path& cacheFolder,
                                              const std::filesystem::path& relative, bool create) {
    auto openFolder = [](int parent, const char* name) {
        return FileDescriptor(openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    };
    auto descend = [&](int parent, const char* name) -> std::optional<FileDescriptor> {
        FileDescriptor folder = openFolder(parent, name);
        // Without create, a folder that cannot be opened ends the walk here and nothing on disk is
        // changed.
        if (folder.IsOpen() || !create) {
            return folder.IsOpen() ? std::optional<FileDescriptor>(std::move(folder)) : std::nullopt;
        }
        // These are the errors for a link or a non-folder under this name. With flags 0 unlinkat
        // cannot remove a folder, so a real one is never deleted here.
        if (errno == ELOOP || errno == ENOTDIR) {
            unlinkat(parent, name, 0);
        }
        // EEXIST is let through, because the open below decides whether what stands there is a
        // usable folder.
        if (mkdirat(parent, name, ownerOnlyFolder) != 0 && errno != EEXIST) {
            return std::nullopt;
        }
        folder = openFolder(parent, name);
        // The umask can take bits away from the mode given to mkdirat, so the mode is set again on
        // the opened folder.
        if (!folder.IsOpen() || fchmod(folder.Get(), ownerOnlyFolder) != 0) {
            return std::nullopt;
        }
        return folder;
    };
    // The data folder that holds the cache is the reader's own; from the cache down nothing is followed.
    const std::filesystem::path parent = cacheFolder.parent_path().empty() ? "." : cacheFolder.parent_path();
    if (create && !std::filesystem::is_directory(parent)) {
        PrivateFiles::MakePrivateFolder(parent);
    }
    std::optional<FileDescriptor> current(
        FileDescriptor(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
    if (!current->IsOpen()) {
        current.reset();
    }
    if (current) {
        current = descend(current->Get(), cacheFolder.filename().c_str());
    }
    // For "a/b" this opens "a", then "b" inside it. An empty path runs no step and returns the
    // cache folder itself. Each descend finishes before the assignment lets go of the parent's
    // descriptor, so the parent stays open while it is needed.
    for (const std::filesystem::path& key : relative) {
        if (!current) {
            break;
        }
        current = descend(current->Get(), key.c_str());
    }
    return current;
}

// The status of the cache's copy, never of what a link there points to; none when there is no copy.
std::optional<struct stat> CopyStatus(const std::filesystem::path& cacheFolder,
                                      const std::filesystem::path& file) {
    const std::optional<FileDescriptor> folder = OpenCacheFolder(cacheFolder, file.parent_path(), false);
    struct stat status {};
    if (!folder || fstatat(folder->Get(), file.filename().c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return status;
}

// The content file opened for reading: a regular file only, and opening never waits on a FIFO.
std::optional<FileDescriptor> OpenSource(const std::filesystem::path& source, struct stat& status) {
    // The checks below use fstat on this descriptor rather than the path, so the size and times
    // describe the very file that is then copied, even if the path is replaced meanwhile.
    FileDescriptor descriptor(open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!descriptor.IsOpen() || fstat(descriptor.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uintmax_t>(status.st_size) > maxContentFileBytes) {
        return std::nullopt;
    }
    return descriptor;
}

// Follows links, unlike CopyStatus: a content file may be a link to a regular file, and its
// target's size and time count.
std::optional<struct stat> SourceStatus(const std::filesystem::path& source) {
    struct stat status {};
    if (stat(source.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return status;
}

// False when either side is missing or not a regular file, so a bundle whose source has gone is
// not current even if its copy remains. Times must match to the nanosecond; a source that is
// merely older than the copy also counts as different.
bool SameFile(const std::filesystem::path& source, const std::filesystem::path& cacheFolder,
              const std::filesystem::path& file) {
    const std::optional<struct stat> original = SourceStatus(source);
    const std::optional<struct stat> copy = CopyStatus(cacheFolder, file);
    return original && copy && original->st_size == copy->st_size &&
           original->st_mtim.tv_sec == copy->st_mtim.tv_sec &&
           original->st_mtim.tv_nsec == copy->st_mtim.tv_nsec;
}

std::int64_t SizeOrZero(const std::optional<struct stat>& status) {
    return status ? static_cast<std::int64_t>(status->st_size) : 0;
}

} // namespace

ContentCache::ContentCache(std::filesystem::path contentFolder, std::filesystem::path cacheFolder)
    : _contentFolder(std::move(contentFolder)), _cacheFolder(std::move(cacheFolder)) {}

// Stops at the first file that differs; an entry without files is current.
bool ContentCache::IsCurrent(const ContentEntry& entry) const {
    for (const std::filesystem::path& file : entry.files) {
        if (!SameFile(_contentFolder / file, _cacheFolder, file)) {
            return false;
        }
    }
    return true;
}

// Counts whole files, since a copy is never resumed part way: with a current file of 100 bytes and
// an outdated one of 50, the result is 50. Every source must exist, even when the cache still has
// its copy.
std::int64_t ContentCache::MissingBytes(const ContentEntry& entry) const {
    std::int64_t missing = 0;
    for (const std::filesystem::path& file : entry.files) {
        const std::optional<struct stat> source = SourceStatus(_contentFolder / file);
        if (!source) {
            throw ContentError(entry.key, fmt::format("content bundle \"{0}\": the file \"{1}\" is missing",
                                                      entry.key, file.generic_string()));
        }
        if (!SameFile(_contentFolder / file, _cacheFolder, file)) {
            missing += static_cast<std::int64_t>(source->st_size);
        }
    }
    return missing;
}

// Works file by file: a failure throws at once, and files finished before it stay cached, so the
// next Store skips those still current.
void ContentCache::Store(const ContentEntry& entry, const std::function<void(double)>& progress) {
    std::int64_t total = 0;
    for (const std::filesystem::path& file : entry.files) {
        // A missing source adds 0 here; the copy loop below is what reports it as an error.
        total += SizeOrZero(SourceStatus(_contentFolder / file));
    }
    std::int64_t done = 0;
    auto report = [&] {
        // A bundle of no bytes is complete, and this avoids dividing zero by zero.
        progress(total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total));
    };
    // Builds the error and leaves the throw to the caller, so each exit from the loop stays
    // visible.
    auto fail = [&](const std::filesystem::path& file, std::string_view what) {
        return ContentError(entry.key, fmt::format("content bundle \"{0}\": cannot {1} \"{2}\"", entry.key,
                                                   what, file.generic_string()));
    };

    std::vector<char> buffer(copyChunkBytes);
    for (const std::filesystem::path& file : entry.files) {
        if (SameFile(_contentFolder / file, _cacheFolder, file)) {
            // Skipped files count as done: with a cached file of 300 bytes and a missing one of
            // 100, the first report is 0.75.
            done += SizeOrZero(CopyStatus(_cacheFolder, file));
            report();
            continue;
        }
        struct stat sourceStatus {};
        const std::optional<FileDescriptor> input = OpenSource(_contentFolder / file, sourceStatus);
        if (!input) {
            throw fail(file, "read");
        }
        const std::optional<FileDescriptor> folder = OpenCacheFolder(_cacheFolder, file.parent_path(), true);
        if (!folder) {
            throw fail(file, "make the cache folder of");
        }
        const std::string temporary = TemporaryName(file);
        // A leftover from an interrupted copy would make the O_EXCL open below fail.
        unlinkat(folder->Get(), temporary.c_str(), 0);
        const FileDescriptor output(openat(folder->Get(), temporary.c_str(),
                                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                           ownerOnlyFile));
        // Sets the exact mode, since the umask may have removed bits from the one given to openat.
        if (!output.IsOpen() || fchmod(output.Get(), ownerOnlyFile) != 0) {
            throw fail(file, "write the cached copy of");
        }
        bool copied = true;
        while (true) {
            const ssize_t count = read(input->Get(), buffer.data(), buffer.size());
            // A signal interrupted the read before it got any data; that is no failure, so it is
            // tried again.
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                // Zero is the end of the file and means success; a negative count is a read error.
                copied = count == 0;
                break;
            }
            if (!PrivateFiles::WriteAll(output.Get(),
                                        std::string_view(buffer.data(), static_cast<std::size_t>(count)))) {
                copied = false;
                break;
            }
            done += count;
            report();
        }
        // The copy carries the source's time, by which a later start knows it is current.
        const struct timespec times[2] = {sourceStatus.st_atim, sourceStatus.st_mtim};
        // The order matters. Writing changes the modification time, so it is set after the last
        // write; the rename comes last, so the final name never shows a partial or wrongly dated
        // copy. A failed copy stops the chain before the rename, and an existing older copy then
        // stays in place.
        if (!copied || futimens(output.Get(), times) != 0 ||
            renameat(folder->Get(), temporary.c_str(), folder->Get(), file.filename().c_str()) != 0) {
            unlinkat(folder->Get(), temporary.c_str(), 0);
            throw fail(file, copied ? "finish the cached copy of" : "copy");
        }
    }
    // Empty files give no chunk report and an entry without files never enters the loop, so this
    // last report covers them.
    report();
}

// Returns the files in the entry's order, each under its path relative to the content folder. One
// unreadable file fails the whole bundle.
ContentAsset ContentCache::Read(const ContentEntry& entry) const {
    ContentAsset asset{entry.key, entry.type, {}};
    for (const std::filesystem::path& file : entry.files) {
        const std::optional<FileDescriptor> folder = OpenCacheFolder(_cacheFolder, file.parent_path(), false);
        // O_NONBLOCK keeps the open from waiting if a FIFO stands in the copy's place, and
        // O_NOFOLLOW refuses a link there.
        const FileDescriptor input =
            folder ? FileDescriptor(openat(folder->Get(), file.filename().c_str(),
                                           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC))
                   : FileDescriptor();
        std::string data;
        try {
            if (!input.IsOpen()) {
                // Thrown inside the try so that a missing file takes the same route as a failed
                // read and leaves as a ContentError with the bundle's key.
                throw StorageException("it is missing");
            }
            data = PrivateFiles::ReadOpened(input, _cacheFolder / file, maxContentFileBytes);
        } catch (const StorageException& error) {
            throw ContentError(entry.key,
                               fmt::format("content bundle \"{0}\": the cached file \"{1}\" cannot be "
                                           "read: {2}",
                                           entry.key, file.generic_string(), error.what()));
        }
        asset.files.push_back({file, std::move(data)});
    }
    return asset;
}

// Files that are absent, or replaced by a link or folder, add 0.
std::int64_t ContentCache::CachedSize(const ContentEntry& entry) const {
    std::int64_t size = 0;
    for (const std::filesystem::path& file : entry.files) {
        size += SizeOrZero(CopyStatus(_cacheFolder, file));
    }
    return size;
}

// Walks the disk rather than the catalogue, so files of bundles no longer listed and leftover
// ".part" files count too. A missing cache folder gives 0, and an error during the walk ends it
// with the sum so far.
std::int64_t ContentCache::TotalSize() const {
    std::int64_t size = 0;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(_cacheFolder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code entryError;
        // symlink_status looks at the entry itself, so a link is not counted as the file it points
        // to.
        const std::filesystem::file_status status = it->symlink_status(entryError);
        if (!entryError && std::filesystem::is_regular_file(status)) {
            size += static_cast<std::int64_t>(it->file_size(entryError));
        }
    }
    return size;
}

// Works as far as it can and throws no ContentError: the error code is overwritten by the next
// step, and a file already gone is no obstacle.
void ContentCache::Clear(const ContentEntry& entry) {
    std::error_code error;
    for (const std::filesystem::path& file : entry.files) {
        std::filesystem::path target = _cacheFolder / file;
        std::filesystem::remove(target, error);
        std::filesystem::remove(target.parent_path() / TemporaryName(file), error);
        // For "a/b/c.bin" this tries "a/b", then "a", and stops at the first folder that still
        // holds something or cannot be checked. The path runs out before the cache folder, which
        // therefore stays.
        for (std::filesystem::path folder = file.parent_path(); !folder.empty();
             folder = folder.parent_path()) {
            if (!std::filesystem::is_empty(_cacheFolder / folder, error) || error) {
                break;
            }
            std::filesystem::remove(_cacheFolder / folder, error);
        }
    }
}

// Removes the cache folder itself as well; the next Store that copies a file makes it again
// through OpenCacheFolder.
void ContentCache::ClearAll() {
    std::error_code error;
    std::filesystem::remove_all(_cacheFolder, error);
}

} // namespace platform
