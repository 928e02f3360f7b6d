#pragma once

#include "engine/async/Task.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class Sprite;
}

namespace platform {
class ContentBundles;
}

namespace varmo {

// Pictures by content key ("BgForestWide", "CoverGreyTide"), loaded from the content bundles and decoded
// once. The library keeps only weak references: a picture stays in memory while a screen or the open
// chapter holds it, and a second request meanwhile gets the same one. Main thread only.
class SpriteLibrary {
public:
    explicit SpriteLibrary(platform::ContentBundles& bundles);

    // The picture of a "sprite" bundle; fails with ContentError for an unknown key, a bundle of another
    // type or bytes that do not decode. The sprite's pivot is its centre, at 100 pixels per unit.
    engine::Task<std::shared_ptr<engine::Sprite>> Load(std::string key);
    // The picture when something still holds it, else null.
    std::shared_ptr<engine::Sprite> Find(std::string_view key) const;

    // The library of the running game; null while none is published.
    static SpriteLibrary* Current();
    static void Publish(SpriteLibrary* library);

private:
    platform::ContentBundles& _bundles;
    std::unordered_map<std::string, std::weak_ptr<engine::Sprite>> _loaded;
};

} // namespace varmo
