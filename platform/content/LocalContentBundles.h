#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/async/MainThreadQueue.h"
#include "platform/content/ContentBundles.h"
#include "platform/content/ContentCache.h"
#include "platform/content/ContentCatalog.h"
#include "platform/storage/SerialWorker.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace platform {

// Content bundles from the content folder, through a download cache under the user data folder: a load
// copies the bundle's files into the cache the first time (and again when the content changed) and reads
// them from there, so download sizes and cache clearing act on real files. Disk work runs on one worker
// thread in call order, so a clear queued after a load acts after it. Destroying the service waits for the
// worker's queue; tasks still pending are cancelled.
class LocalContentBundles : public ContentBundles, private engine::AsyncOwner {
public:
    LocalContentBundles(
        ContentCatalog catalog, std::filesystem::path cacheFolder,
        std::shared_ptr<engine::MainThreadQueue> mainThread = engine::MainThreadQueue::Current());
    ~LocalContentBundles() override;
    LocalContentBundles(const LocalContentBundles&) = delete;
    LocalContentBundles& operator=(const LocalContentBundles&) = delete;

    ContentHandle Load(std::string_view key) override;
    engine::Task<std::int64_t> GetDownloadSize(std::string_view key) override;

    std::vector<std::string> Keys() const override;
    std::vector<std::string> CachedKeys() const override;
    // 0 for a key that no bundle has.
    std::int64_t CachedSize(std::string_view key) const override;
    std::int64_t CachedSize() const override;
    engine::Task<> ClearCache(std::string_view key) override;
    engine::Task<> ClearCache() override;

    void SetFailureHandler(FailureHandler handler) override { _failureHandler = std::move(handler); }

private:
    // Finishes a pending task on the main thread with what the worker produced.
    using Completion = std::function<void(const std::shared_ptr<void>& outcome)>;

    template <class T>
    engine::Task<T> RunOnWorker(std::function<T()> work, std::function<void(std::exception_ptr)> onFailure);
    void Complete(std::uint64_t id, const std::shared_ptr<void>& outcome);
    void ReportFailure(const std::string& key, std::exception_ptr error) const;

    std::shared_ptr<const ContentCatalog> _catalog;
    std::shared_ptr<ContentCache> _cache;
    std::shared_ptr<engine::MainThreadQueue> _mainThread;
    FailureHandler _failureHandler;
    std::map<std::uint64_t, Completion> _pending;
    std::uint64_t _nextId = 1;
    // Last, so that it stops (finishing its queue) before anything its jobs were given goes.
    SerialWorker _worker;
};

} // namespace platform
