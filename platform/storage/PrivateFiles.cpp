#include "platform/storage/PrivateFiles.h"

#include "platform/storage/DamagedStoreException.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr mode_t OwnerOnlyFile = S_IRUSR | S_IWUSR;
constexpr mode_t OwnerOnlyFolder = S_IRWXU;

// A file of the wrong kind, or a link, stands where a store's file should be: damage, not a passing failure.
bool IsWrongKind(int error) {
    return error == ELOOP || error == EISDIR || error == ENXIO || error == ENOTDIR;
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& file) {
    const std::string message = what + " " + file.string() + ": " + std::strerror(errno);
    if (IsWrongKind(errno)) {
        throw DamagedStoreException(message);
    }
    throw StorageException(message);
}

[[noreturn]] void Refuse(const std::string& why, const std::filesystem::path& file) {
    throw DamagedStoreException("Refused " + file.string() + ": " + why);
}

// Opens without following a link in the file's place and without waiting on a FIFO or a device; only a
// regular file is kept open, and it is made owner-only.
FileDescriptor OpenPrivate(const std::filesystem::path& file, int access) {
    FileDescriptor descriptor(
        open(file.c_str(), access | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, OwnerOnlyFile));
    if (!descriptor.IsOpen()) {
        Fail(errno == ELOOP ? "A link stands in the place of" : "Cannot open", file);
    }
    struct stat status {};
    if (fstat(descriptor.Get(), &status) != 0) {
        Fail("Cannot inspect", file);
    }
    if (!S_ISREG(status.st_mode)) {
        Refuse("it is not a regular file", file);
    }
    if ((status.st_mode & 07777) != OwnerOnlyFile && fchmod(descriptor.Get(), OwnerOnlyFile) != 0) {
        Fail("Cannot make owner-only", file);
    }
    return descriptor;
}

} // namespace

void PrivateFiles::MakePrivateFolder(const std::filesystem::path& folder) {
    struct stat status {};
    // The folder itself may be a link the user made (a data folder on another disk); what lies in it is
    // never followed.
    if (stat(folder.c_str(), &status) == 0) {
        if (!S_ISDIR(status.st_mode)) {
            Refuse("the data folder is not a folder", folder);
        }
        if ((status.st_mode & 07777) != OwnerOnlyFolder && chmod(folder.c_str(), OwnerOnlyFolder) != 0) {
            Fail("Cannot make owner-only", folder);
        }
        return;
    }
    if (folder.has_parent_path() && folder.parent_path() != folder &&
        !std::filesystem::is_directory(folder.parent_path())) {
        // Parents are the user's own folders (~/.local/share): made private too, but never narrowed.
        MakePrivateFolder(folder.parent_path());
    }
    if (mkdir(folder.c_str(), OwnerOnlyFolder) != 0 && errno != EEXIST) {
        Fail("Cannot create the folder", folder);
    }
    // mkdir applies the umask, which may take the owner's own rights away.
    if (chmod(folder.c_str(), OwnerOnlyFolder) != 0) {
        Fail("Cannot make owner-only", folder);
    }
}

std::string PrivateFiles::ReadRegular(const std::filesystem::path& file, std::size_t maxBytes, Links links) {
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    const FileDescriptor descriptor(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | noFollow));
    if (!descriptor.IsOpen()) {
        Fail(errno == ELOOP ? "A link stands in the place of" : "Cannot open", file);
    }
    return ReadOpened(descriptor, file, maxBytes);
}

std::string PrivateFiles::ReadOpened(const FileDescriptor& descriptor, const std::filesystem::path& file,
                                     std::size_t maxBytes) {
    struct stat status {};
    if (fstat(descriptor.Get(), &status) != 0) {
        Fail("Cannot inspect", file);
    }
    if (!S_ISREG(status.st_mode)) {
        Refuse("it is not a regular file", file);
    }
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        Refuse("it is larger than " + std::to_string(maxBytes) + " bytes", file);
    }
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = read(descriptor.Get(), bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            Fail("Cannot read", file);
        }
        if (count == 0) {
            // The file shrank while it was read: what is there is what it holds.
            bytes.resize(done);
            break;
        }
        done += static_cast<std::size_t>(count);
    }
    return bytes;
}

FileDescriptor PrivateFiles::OpenForAppend(const std::filesystem::path& file) {
    return OpenPrivate(file, O_WRONLY | O_APPEND);
}

FileDescriptor PrivateFiles::OpenForUpdate(const std::filesystem::path& file) {
    return OpenPrivate(file, O_RDWR);
}

bool PrivateFiles::WriteAll(int descriptor, std::string_view text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t result = write(descriptor, text.data() + written, text.size() - written);
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result < 0) {
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    return true;
}

} // namespace platform
