/*
 * Holds one watcher for the whole process and calls it with the path of a reported write; with
 * none set, a report does nothing.
 */
#include "platform/storage/DurableWriteProbe.h"

namespace platform {

namespace {
DurableWriteProbe::Watcher& CurrentWatcher() {
    static DurableWriteProbe::Watcher watcher;
    return watcher;
}
} // namespace

void DurableWriteProbe::SetWatcher(Watcher watcher) {
    // Passing an empty function ends the watching.
    CurrentWatcher() = std::move(watcher);
}

bool DurableWriteProbe::IsWatching() {
    return static_cast<bool>(CurrentWatcher());
}

void DurableWriteProbe::Written(const std::filesystem::path& file) {
    if (const Watcher& watcher = CurrentWatcher()) {
        watcher(file);
    }
}

} // namespace platform
