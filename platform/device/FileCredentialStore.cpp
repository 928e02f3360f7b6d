/*
 * Keeps the secrets in a map that is loaded once at construction and written out whole on each
 * change. Get answers from the map alone, while Set and Remove change the map, persist it and put
 * the old map back when that fails, so memory does not run ahead of the file. One mutex covers the
 * map and the file replacement together.
 */
#include "platform/device/FileCredentialStore.h"

#include "platform/storage/DamagedStoreException.h"
#include "platform/storage/DurableWriteProbe.h"
#include "platform/storage/PrivateFiles.h"
#include "platform/storage/StorageException.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr mode_t ownerOnly = S_IRUSR | S_IWUSR;

// Takes its reason from errno, so the value left by the failed call must still be there.
[[noreturn]] void FailWith(const std::string& what, const std::filesystem::path& file) {
    throw StorageException(what + " " + file.string() + ": " + std::strerror(errno));
}

// Creates file with mode 0600 from the start (never widened, never reused) and syncs it to disk.
void WriteOwnerOnlyFile(const std::filesystem::path& file, const std::string& text) {
    // O_EXCL makes the call fail when the name exists, even as a symbolic link, so the secrets
    // never go into a file someone else created.
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly);
    if (descriptor < 0) {
        FailWith("Cannot create", file);
    }
    const bool written = PrivateFiles::WriteAll(descriptor, text) && fsync(descriptor) == 0;
    // Saved because close may overwrite errno, and the message must name the write or sync error.
    const int writeError = errno;
    close(descriptor);
    if (!written) {
        errno = writeError;
        FailWith("Cannot write", file);
    }
}

// Syncing the file covers its contents only; the folder holds the new name, so it is synced too
// for the rename to survive a power loss.
void SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

} // namespace

FileCredentialStore::FileCredentialStore(std::filesystem::path file) : _file(std::move(file)) {
    Load();
}

std::optional<std::string> FileCredentialStore::Get(std::string_view key) const {
    std::lock_guard lock(_mutex);
    const auto found = _secrets.find(key);
    if (found == _secrets.end()) {
        return std::nullopt;
    }
    // Returned as a copy, since another thread may change or erase the entry once the lock is
    // released.
    return found->second;
}

void FileCredentialStore::Set(std::string_view key, std::string_view secret) {
    std::lock_guard lock(_mutex);
    const auto previous = _secrets;
    _secrets.insert_or_assign(std::string(key), std::string(secret));
    try {
        Persist();
    } catch (...) {
        _secrets = previous;
        throw;
    }
}

void FileCredentialStore::Remove(std::string_view key) {
    std::lock_guard lock(_mutex);
    const auto found = _secrets.find(key);
    if (found == _secrets.end()) {
        // An absent key leaves the file unwritten.
        return;
    }
    const auto previous = _secrets;
    _secrets.erase(found);
    try {
        Persist();
    } catch (...) {
        _secrets = previous;
        throw;
    }
}

void FileCredentialStore::Load() {
    struct stat status {};
    // Only a missing file means an empty store. lstat does not follow links, so a dangling link is
    // not mistaken for a missing file and goes on to ReadRegular. No lock is taken, as only the
    // constructor calls this.
    if (lstat(_file.c_str(), &status) != 0 && errno == ENOENT) {
        return;
    }
    const auto secrets =
        nlohmann::json::parse(PrivateFiles::ReadRegular(_file, MaxFileBytes), nullptr, false);
    // Text that does not parse, an empty file included, gives a discarded value, which is not an
    // object and so ends here too.
    if (!secrets.is_object()) {
        throw DamagedStoreException("The credential store " + _file.string() + " is damaged");
    }
    for (const auto& [key, secret] : secrets.items()) {
        // A secret that is not a text is not one this store wrote: the file is damaged, and taking the rest
        // would quietly replace the missing secret with a new one.
        if (!secret.is_string()) {
            throw DamagedStoreException("The credential store " + _file.string() +
                                        " holds a secret that is not a text");
        }
        _secrets.emplace(key, secret.get<std::string>());
    }
}

// Callers hold _mutex, which keeps two changes from using the one temporary name at once. That
// name lies beside the real file, so the rename stays within one file system and replaces the old
// file in a single step.
void FileCredentialStore::Persist() const {
    const std::filesystem::path temporary = _file.string() + ".new";
    // A leftover from a crash may have any mode; it is replaced, never reused.
    unlink(temporary.c_str());
    // dump throws on a secret that is not valid UTF-8; the old file is then untouched and Set
    // restores the map.
    WriteOwnerOnlyFile(temporary, nlohmann::json(_secrets).dump());
    if (rename(temporary.c_str(), _file.c_str()) != 0) {
        FailWith("Cannot replace", _file);
    }
    SyncFolder(_file.parent_path());
    DurableWriteProbe::Written(_file);
}

} // namespace platform
