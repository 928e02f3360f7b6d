/*
 * Runs bundle loads, size queries and cache clearing as jobs on the worker, and finishes their
 * tasks through the main-thread queue. RunOnWorker keeps a completion under an id in _pending; the
 * job posts its outcome back with that id, and Complete runs the completion. Jobs share the
 * catalogue and cache by shared_ptr and leave the service's members alone. CachedKeys and
 * CachedSize bypass the queue and ask the cache directly on the caller's thread.
 */
#include "platform/content/LocalContentBundles.h"

#include "engine/async/CompletionSource.h"
#include "engine/core/Log.h"
#include "platform/content/ContentError.h"

#include <fmt/format.h>
#include <optional>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

// What a worker job produced: a value or the exception it threw. Plain data, safe to drop on either thread.
template <class T> struct Outcome {
    // A finished job sets exactly one of the two; error is tested first, so value is only read
    // when the job succeeded.
    std::optional<T> value;
    std::exception_ptr error;
};

// An exception_ptr can only be inspected by rethrowing it, so it must not be null here.
std::string MessageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown failure";
    }
}

// Awaiting the task passes its failure on to whoever awaits the outer one. The task is taken by
// value so that it lives in the coroutine's own frame.
engine::Task<> WithoutResult(engine::Task<bool> task) {
    co_await task;
}

} // namespace

// The cache takes its folder from _catalog, since the parameter has been moved from by then;
// _catalog must stay declared before _cache.
LocalContentBundles::LocalContentBundles(ContentCatalog catalog, std::filesystem::path cacheFolder,
                                         std::shared_ptr<engine::MainThreadQueue> mainThread)
    : _catalog(std::make_shared<const ContentCatalog>(std::move(catalog))),
      _cache(std::make_shared<ContentCache>(_catalog->Folder(), std::move(cacheFolder))),
      _mainThread(std::move(mainThread)) {
    if (!_mainThread) {
        throw std::logic_error("content bundles need the main-thread queue of a running application");
    }
}

LocalContentBundles::~LocalContentBundles() = default;

template <class T>
engine::Task<T> LocalContentBundles::RunOnWorker(std::function<T()> work,
                                                 std::function<void(std::exception_ptr)> onFailure) {
    engine::CompletionSource<T> completion;
    // Ids count up and are not reused, so a late outcome cannot reach another job's completion.
    std::uint64_t id = _nextId++;
    // Stored before the job is queued, so the entry exists whenever the outcome arrives. The void
    // pointer is cast back to the same Outcome<T> that the job below creates.
    _pending[id] = [completion, onFailure = std::move(onFailure)](const std::shared_ptr<void>& raw) mutable {
        auto outcome = std::static_pointer_cast<Outcome<T>>(raw);
        if (outcome->error) {
            // The failure callback runs before the task fails, so the handler is told before the
            // exception is set for awaiters.
            if (onFailure) {
                onFailure(outcome->error);
            }
            completion.TrySetException(outcome->error);
        } else {
            completion.TrySetResult(std::move(*outcome->value));
        }
    };
    _worker.Enqueue([work = std::move(work), mainThread = _mainThread, owner = LifetimeToken(), this, id] {
        auto outcome = std::make_shared<Outcome<T>>();
        try {
            // Runs on the worker thread; whatever it throws is caught and carried over, so that a
            // failed job does not stop the worker.
            outcome->value.emplace(work());
        } catch (...) {
            outcome->error = std::current_exception();
        }
        mainThread->Post([outcome, owner, this, id] {
            // The post may run after the service is gone, so the token is tested before this is
            // touched.
            if (!owner.expired()) {
                Complete(id, outcome);
            }
        });
    });
    return completion.GetTask();
}

void LocalContentBundles::Complete(std::uint64_t id, const std::shared_ptr<void>& outcome) {
    auto found = _pending.find(id);
    if (found == _pending.end()) {
        return;
    }
    // Moved out and erased before it runs, because it may call the failure handler, which is free
    // to start another load and so change _pending.
    Completion completion = std::move(found->second);
    _pending.erase(found);
    completion(outcome);
}

void LocalContentBundles::ReportFailure(const std::string& key, std::exception_ptr error) const {
    std::string message = MessageOf(error);
    if (!_failureHandler) {
        engine::Log::Error(fmt::format("varmo - content load failed: {0}", message));
        return;
    }
    // A std::exception from the handler is logged and goes no further, so RunOnWorker's completion
    // still goes on to fail the task.
    try {
        _failureHandler(key, message);
    } catch (const std::exception& handlerError) {
        engine::Log::Error(fmt::format("varmo - content failure handler failed: {0}", handlerError.what()));
    }
}

ContentHandle LocalContentBundles::Load(std::string_view key) {
    // Shared by the job, which writes it on the worker, and the handle, which reads it from
    // another thread; hence the atomic.
    auto downloaded = std::make_shared<std::atomic<double>>(0.0);
    std::string keyText(key);
    auto load = [catalog = _catalog, cache = _cache, keyText, downloaded] {
        // The lookup happens inside the job, so an unknown key fails the task and reaches
        // ReportFailure instead of throwing out of Load.
        const ContentEntry& entry = catalog->Require(keyText);
        // Store must come before Read, which takes the bundle from the cache.
        cache->Store(entry, [&downloaded](double fraction) { downloaded->store(fraction); });
        return std::shared_ptr<const ContentAsset>(std::make_shared<ContentAsset>(cache->Read(entry)));
    };
    auto task = RunOnWorker<std::shared_ptr<const ContentAsset>>(
        load, [this, keyText](std::exception_ptr error) { ReportFailure(keyText, error); });
    return ContentHandle(keyText, task, downloaded);
}

// Queued like a load, so the answer reflects the loads and clears queued before it. With no
// failure callback, an error reaches the task alone and not the failure handler.
engine::Task<std::int64_t> LocalContentBundles::GetDownloadSize(std::string_view key) {
    return RunOnWorker<std::int64_t>(
        [catalog = _catalog, cache = _cache, keyText = std::string(key)] {
            return cache->MissingBytes(catalog->Require(keyText));
        },
        nullptr);
}

std::vector<std::string> LocalContentBundles::Keys() const {
    return _catalog->Keys();
}

// Does not wait for the worker's queue, so a load still queued is not counted yet.
std::vector<std::string> LocalContentBundles::CachedKeys() const {
    std::vector<std::string> cached;
    for (const std::string& key : _catalog->Keys()) {
        if (_cache->IsCurrent(_catalog->Require(key))) {
            cached.push_back(key);
        }
    }
    return cached;
}

std::int64_t LocalContentBundles::CachedSize(std::string_view key) const {
    const ContentEntry* entry = _catalog->Find(key);
    return entry ? _cache->CachedSize(*entry) : 0;
}

std::int64_t LocalContentBundles::CachedSize() const {
    return _cache->TotalSize();
}

engine::Task<> LocalContentBundles::ClearCache(std::string_view key) {
    // The job returns a dummy bool because Outcome holds a std::optional<T>, which cannot hold
    // void; WithoutResult then drops it.
    return WithoutResult(RunOnWorker<bool>(
        [catalog = _catalog, cache = _cache, keyText = std::string(key)] {
            cache->Clear(catalog->Require(keyText));
            return true;
        },
        nullptr));
}

engine::Task<> LocalContentBundles::ClearCache() {
    return WithoutResult(RunOnWorker<bool>(
        [cache = _cache] {
            cache->ClearAll();
            return true;
        },
        nullptr));
}

} // namespace platform
