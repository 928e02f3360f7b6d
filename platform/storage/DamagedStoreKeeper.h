#pragma once

#include "platform/storage/DamagedStoreException.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Opens the stores of the user data folder so that damage never ends the game: when a store file cannot be
// opened or read (cut short, overwritten, replaced by a folder, a link or a FIFO), the file and its
// companions are moved aside under a name that carries the time, never deleted, and a fresh store is
// opened in its place. What was kept aside is listed, so that the reader can be told.
class DamagedStoreKeeper {
public:
    struct KeptAside {
        std::filesystem::path file;
        std::filesystem::path keptAs;
        std::string reason;
    };
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit DamagedStoreKeeper(Clock clock = std::chrono::system_clock::now);

    // Runs open; when it throws DamagedStoreException, keeps the file aside and runs it once more on a fresh
    // file. Other failures (a lock, a full disk) leave the file alone and are thrown, as is a second failure.
    template <class Opener>
    auto Open(const std::filesystem::path& file, const Opener& open) -> decltype(open()) {
        try {
            return open();
        } catch (const DamagedStoreException& error) {
            KeepAside(file, error.what());
        }
        return open();
    }

    const std::vector<KeptAside>& KeptAsideFiles() const { return _keptAside; }

private:
    void KeepAside(const std::filesystem::path& file, const std::string& reason);

    Clock _clock;
    std::vector<KeptAside> _keptAside;
};

} // namespace platform
