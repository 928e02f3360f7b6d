/*
 * Works out where the user's data folder lies, creates it and names the store files inside it.
 * Locate only computes a path and takes its environment reader as a parameter, so it can run
 * without the real environment; the constructor is what touches the disk.
 */
#include "platform/storage/UserDataFolder.h"

#include "platform/storage/PrivateFiles.h"
#include "platform/storage/StorageException.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr const char* applicationFolder = "varmo";

std::optional<std::string> ReadSystemEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

// Unset, empty and relative values all come back absent, so the caller moves on to its next
// source.
std::optional<std::filesystem::path> AbsolutePath(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        return std::nullopt;
    }
    std::filesystem::path path(*text);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::filesystem::path> PasswordDatabaseHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fallback size. An entry too big
    // for the buffer makes getpwuid_r fail, which counts as no home.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return std::nullopt;
    }
    // pw_dir points into the local buffer, so it is copied before the buffer goes.
    return AbsolutePath(std::string(found->pw_dir));
}

} // namespace

std::filesystem::path UserDataFolder::Locate(const std::optional<std::filesystem::path>& overrideFolder,
                                             const EnvironmentReader& environment) {
    if (overrideFolder && !overrideFolder->empty()) {
        // An override is the folder itself, with no application name added: "../x" started from
        // /tmp/run gives /tmp/x.
        return std::filesystem::absolute(*overrideFolder).lexically_normal();
    }
    if (auto dataHome = AbsolutePath(environment("XDG_DATA_HOME"))) {
        return *dataHome / applicationFolder;
    }
    // With XDG_DATA_HOME set to "data" and HOME to /home/a, the relative value is skipped and the
    // result is /home/a/.local/share/varmo. The password database is asked only when HOME gives no
    // absolute path.
    auto home = AbsolutePath(environment("HOME"));
    if (!home) {
        home = PasswordDatabaseHome();
    }
    if (!home) {
        throw StorageException(
            "No data folder: neither XDG_DATA_HOME nor HOME is set and --data-dir was not given");
    }
    return *home / ".local" / "share" / applicationFolder;
}

std::filesystem::path UserDataFolder::Locate(const std::optional<std::filesystem::path>& overrideFolder) {
    return Locate(overrideFolder, ReadSystemEnvironment);
}

UserDataFolder::UserDataFolder(std::filesystem::path folder) : _folder(std::move(folder)) {
    PrivateFiles::MakePrivateFolder(_folder);
}

std::filesystem::path UserDataFolder::SettingsFile() const {
    return _folder / "settings.sqlite";
}

std::filesystem::path UserDataFolder::DatabaseFile() const {
    return _folder / "database.sqlite";
}

std::filesystem::path UserDataFolder::AccountsFile() const {
    return _folder / "accounts.sqlite";
}

std::filesystem::path UserDataFolder::CredentialsFile() const {
    return _folder / "credentials.json";
}

} // namespace platform
