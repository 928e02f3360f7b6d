#pragma once

#include "engine/async/Task.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class Sprite;
class WorkerPool;
} // namespace engine

namespace platform {
class ContentBundles;
}

namespace varmo {

// Pictures by content key ("BgForestWide", "CoverGreyTide"), loaded from the content bundles and decoded
// once, on a small pool of worker threads so that a frame never waits for a decode. A decoded picture is held
// without its transparent margins. The library keeps only weak references: a picture stays in memory while a
// screen or the open chapter holds it, and a second request meanwhile (or while it decodes) gets the same
// one. Call on the main thread.
class SpriteLibrary {
public:
    // At most this many pictures decode at the same time.
    static constexpr int MaxDecodeThreads = 4;

    explicit SpriteLibrary(platform::ContentBundles& bundles);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // The picture of a "sprite" bundle; fails with ContentError for an unknown key, a bundle of another
    // type or bytes that do not decode. The sprite's pivot is its centre, at 100 pixels per unit.
    engine::Task<std::shared_ptr<engine::Sprite>> Load(std::string key);
    // The picture when something still holds it, else null.
    std::shared_ptr<engine::Sprite> Find(std::string_view key) const;

    // The library of the running game; null while none is published.
    static SpriteLibrary* Current();
    static void Publish(SpriteLibrary* library);

private:
    struct Pictures {
        std::unordered_map<std::string, std::weak_ptr<engine::Sprite>> loaded;
        // Loads under way, so that a second request awaits the first instead of decoding again.
        std::unordered_map<std::string, engine::Task<std::shared_ptr<engine::Sprite>>> loading;
    };

    // Reaches the pictures through a weak pointer: a load that ends after the library is gone touches
    // nothing.
    static engine::Task<std::shared_ptr<engine::Sprite>> LoadAndDecode(platform::ContentBundles& bundles,
                                                                       engine::WorkerPool& decoders,
                                                                       std::weak_ptr<Pictures> pictures,
                                                                       std::string key);
    engine::WorkerPool& Decoders();

    platform::ContentBundles& _bundles;
    std::shared_ptr<Pictures> _pictures = std::make_shared<Pictures>();
    // Made on the first load, when the application's main-thread queue is sure to exist.
    std::unique_ptr<engine::WorkerPool> _decoders;
};

} // namespace varmo
