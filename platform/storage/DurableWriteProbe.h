#pragma once

#include <filesystem>
#include <functional>

namespace platform {

// Tells a watcher about every durable write of the stores (each SQLite commit, each credential file
// replaced) right after it is on disk, with the file written. Crash tests use it to end the process at
// each write in turn; nothing is watched unless a watcher is set before the stores open. Set it once, at
// the start of a process.
class DurableWriteProbe {
public:
    using Watcher = std::function<void(const std::filesystem::path& file)>;

    static void SetWatcher(Watcher watcher);
    static bool IsWatching();
    static void Written(const std::filesystem::path& file);
};

} // namespace platform
