#include "platform/storage/DamagedStoreKeeper.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fmt/format.h>
#include <sys/stat.h>

namespace platform {

namespace {

// The companions that belong to a store file: SQLite's log and shared memory, a credential file's
// half-written successor.
constexpr const char* CompanionSuffixes[] = {"-wal", "-shm", ".new"};

bool Exists(const std::filesystem::path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

std::string UtcStamp(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// Moves the entry as it is (a link is moved, never followed) and makes it owner-only when it is a file or a
// folder, since it may hold the reader's data.
void MoveIfPresent(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!Exists(from)) {
        return;
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        throw StorageException("Cannot keep " + from.string() + " aside: " + std::strerror(errno));
    }
    struct stat status {};
    if (lstat(to.c_str(), &status) == 0 && (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))) {
        chmod(to.c_str(), S_ISDIR(status.st_mode) ? S_IRWXU : S_IRUSR | S_IWUSR);
    }
}

} // namespace

DamagedStoreKeeper::DamagedStoreKeeper(Clock clock) : _clock(std::move(clock)) {}

void DamagedStoreKeeper::KeepAside(const std::filesystem::path& file, const std::string& reason) {
    // Two stores damaged in the same second, or a second start within it, must not overwrite a kept file.
    const std::string stamp = UtcStamp(_clock());
    std::filesystem::path keptAs;
    for (int attempt = 1;; ++attempt) {
        keptAs = file.string() + ".damaged-" + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : "");
        const bool taken = Exists(keptAs) ||
                           std::any_of(std::begin(CompanionSuffixes), std::end(CompanionSuffixes),
                                       [&](const char* suffix) { return Exists(keptAs.string() + suffix); });
        if (!taken) {
            break;
        }
    }
    // Companions first: a log left next to a fresh file would be replayed into it.
    for (const char* suffix : CompanionSuffixes) {
        MoveIfPresent(file.string() + suffix, keptAs.string() + suffix);
    }
    MoveIfPresent(file, keptAs);
    engine::Log::Warning(fmt::format("varmo - the store {0} could not be read ({1}); it is kept as {2} and a "
                                     "fresh one is used",
                                     file.filename().string(), reason, keptAs.filename().string()));
    _keptAside.push_back({file, std::move(keptAs), reason});
}

} // namespace platform
