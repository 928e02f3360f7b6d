#pragma once

#include "engine/async/Task.h"
#include "platform/content/ContentAsset.h"

#include <atomic>
#include <memory>
#include <string>

namespace platform {

// The handle of one bundle load, as the chapter loader keeps it: the load's task, how far its download has
// got, and Release, which lets go of the loaded asset. Copies share one load; releasing one releases all.
class ContentHandle {
public:
    using AssetTask = engine::Task<std::shared_ptr<const ContentAsset>>;

    ContentHandle() = default;
    ContentHandle(std::string key, AssetTask task, std::shared_ptr<const std::atomic<double>> downloaded);

    // False for a default handle and after Release.
    bool IsValid() const { return _state && !_state->released; }
    bool IsDone() const { return IsValid() && _state->task.IsCompleted(); }
    // The share of the bundle's bytes that are in the download cache, 0 to 1; 0 for an invalid handle.
    double DownloadedFraction() const;
    const std::string& Key() const;
    // The load; an invalid handle's task is invalid too.
    AssetTask GetTask() const;
    // Drops this load's reference to the asset; the bytes go once no awaiter still holds them.
    void Release();

private:
    struct State {
        std::string key;
        AssetTask task;
        std::shared_ptr<const std::atomic<double>> downloaded;
        bool released = false;
    };

    std::shared_ptr<State> _state;
};

} // namespace platform
