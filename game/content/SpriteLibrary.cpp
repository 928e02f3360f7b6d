#include "game/content/SpriteLibrary.h"

#include "engine/graphics/Sprite.h"
#include "platform/content/ContentBundles.h"
#include "platform/content/ContentError.h"

#include <span>

namespace varmo {
namespace {
SpriteLibrary* current = nullptr;
}

SpriteLibrary::SpriteLibrary(platform::ContentBundles& bundles) : _bundles(bundles) {}

SpriteLibrary* SpriteLibrary::Current() { return current; }
void SpriteLibrary::Publish(SpriteLibrary* library) { current = library; }

std::shared_ptr<engine::Sprite> SpriteLibrary::Find(std::string_view key) const {
    auto found = _loaded.find(std::string(key));
    return found == _loaded.end() ? nullptr : found->second.lock();
}

engine::Task<std::shared_ptr<engine::Sprite>> SpriteLibrary::Load(std::string key) {
    if (auto loaded = Find(key)) {
        co_return loaded;
    }
    platform::ContentHandle handle = _bundles.Load(key);
    auto loading = handle.GetTask();
    std::shared_ptr<const platform::ContentAsset> asset = co_await loading;
    handle.Release();
    if (asset->type != platform::ContentType::Sprite || asset->files.size() != 1) {
        throw platform::ContentError(key, "expected a sprite bundle of one picture");
    }
    // Another request may have finished decoding the same picture while this one waited.
    if (auto loaded = Find(key)) {
        co_return loaded;
    }
    const std::string& bytes = asset->files.front().data;
    std::shared_ptr<engine::Sprite> sprite;
    try {
        sprite = engine::Sprite::FromImageBytes(
            std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), key);
    } catch (const std::exception& error) {
        throw platform::ContentError(key, error.what());
    }
    _loaded[key] = sprite;
    co_return sprite;
}

} // namespace varmo
