#pragma once

#include "engine/async/Task.h"
#include "platform/content/ContentHandle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Content bundles by string key: loading, download size, the download cache and the failure hook.
// Main thread only; every task completes on the main thread.
class ContentBundles {
public:
    // Gets the key and the message of a failed load.
    using FailureHandler = std::function<void(const std::string& key, const std::string& message)>;

    virtual ~ContentBundles() = default;

    // Starts loading the bundle (copying it into the cache first when needed). A failed load faults the task
    // with ContentError and calls the failure handler once.
    virtual ContentHandle Load(std::string_view key) = 0;
    // Bytes the bundle still needs in the cache; 0 when it is cached and current.
    virtual engine::Task<std::int64_t> GetDownloadSize(std::string_view key) = 0;

    virtual std::vector<std::string> Keys() const = 0;
    // Keys whose bundles are cached and current.
    virtual std::vector<std::string> CachedKeys() const = 0;
    virtual std::int64_t CachedSize(std::string_view key) const = 0;
    virtual std::int64_t CachedSize() const = 0;
    virtual engine::Task<> ClearCache(std::string_view key) = 0;
    virtual engine::Task<> ClearCache() = 0;

    // The one hook for failed loads (the game reports them); replaces the previous one.
    virtual void SetFailureHandler(FailureHandler handler) = 0;
};

} // namespace platform
