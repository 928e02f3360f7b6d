/*
 * Turns a content key into a decoded picture and shares the result among callers. Load first tries
 * the weak cache through Find, then joins a load already under way, and only then starts
 * LoadAndDecode, which fetches the bundle, hands its bytes to a worker and records the finished
 * sprite. The maps in Pictures have no lock, so everything except the decode lambda has to run on
 * the main thread.
 */
#include "game/content/SpriteLibrary.h"

#include "engine/async/MainThreadQueue.h"
#include "engine/async/WorkerPool.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "platform/content/ContentBundles.h"
#include "platform/content/ContentError.h"

#include <span>

namespace varmo {
namespace {
// Not owned, and the destructor does not clear it, so null has to be published before the
// published library is destroyed.
SpriteLibrary* current = nullptr;
}

SpriteLibrary::SpriteLibrary(platform::ContentBundles& bundles) : _bundles(bundles) {}

// The pool goes first: its threads are joined and the decodes still waiting for the main thread are
// cancelled.
SpriteLibrary::~SpriteLibrary() = default;

SpriteLibrary* SpriteLibrary::Current() {
    return current;
}
void SpriteLibrary::Publish(SpriteLibrary* library) {
    current = library;
}

// An expired entry locks to null, so a dropped picture looks like one never loaded and Load
// decodes it again.
std::shared_ptr<engine::Sprite> SpriteLibrary::Find(std::string_view key) const {
    auto found = _pictures->loaded.find(std::string(key));
    return found == _pictures->loaded.end() ? nullptr : found->second.lock();
}

engine::WorkerPool& SpriteLibrary::Decoders() {
    if (!_decoders) {
        _decoders = std::make_unique<engine::WorkerPool>(
            engine::MainThreadQueue::Current(), engine::WorkerPool::DefaultThreadCount(MaxDecodeThreads));
    }
    return *_decoders;
}

engine::Task<std::shared_ptr<engine::Sprite>> SpriteLibrary::Load(std::string key) {
    if (auto loaded = Find(key)) {
        co_return loaded;
    }
    auto underway = _pictures->loading.find(key);
    if (underway == _pictures->loading.end()) {
        auto started = LoadAndDecode(_bundles, Decoders(), _pictures, key);
        // Finish has already run by this point, so an entry added now would stay in the map and
        // answer later requests with this old result.
        if (started.IsCompleted()) {
            // It failed before its first wait; there is nothing under way to share.
            co_return co_await started;
        }
        underway = _pictures->loading.emplace(key, std::move(started)).first;
    }
    // Copied out of the map before the wait, because Finish erases the entry when the load ends
    // and the iterator is then invalid.
    auto loading = underway->second;
    co_return co_await loading;
}

engine::Task<std::shared_ptr<engine::Sprite>> SpriteLibrary::LoadAndDecode(platform::ContentBundles& bundles,
                                                                           engine::WorkerPool& decoders,
                                                                           std::weak_ptr<Pictures> pictures,
                                                                           std::string key) {
    // Whatever happens, the load is no longer under way once this ends.
    struct Finish {
        std::weak_ptr<Pictures>& pictures;
        const std::string& key;
        ~Finish() {
            if (auto live = pictures.lock()) {
                live->loading.erase(key);
            }
        }
    } finish{pictures, key};
    platform::ContentHandle handle = bundles.Load(key);
    auto loading = handle.GetTask();
    std::shared_ptr<const platform::ContentAsset> asset = co_await loading;
    handle.Release();
    if (asset->type != platform::ContentType::Sprite || asset->files.size() != 1) {
        throw platform::ContentError(key, "expected a sprite bundle of one picture");
    }
    // The pool reference is valid only while the library lives, so this check has to stand between
    // the wait and the use of decoders.
    if (pictures.expired()) {
        throw engine::TaskCancelled();
    }
    // The job holds its own copies of asset and key, so the worker thread never reads this
    // coroutine's locals or the maps.
    auto decoding = decoders.Run<std::shared_ptr<engine::Sprite>>([asset, key] {
        const std::string& bytes = asset->files.front().data;
        try {
            return engine::Sprite::FromTrimmed(engine::Texture::FromImageBytesTrimmed(
                std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), key,
                engine::Sprite::trimMargin));
        } catch (const std::exception& error) {
            throw platform::ContentError(key, error.what());
        }
    });
    std::shared_ptr<engine::Sprite> sprite = co_await decoding;
    if (auto live = pictures.lock()) {
        live->loaded[key] = sprite;
    }
    co_return sprite;
}

} // namespace varmo
