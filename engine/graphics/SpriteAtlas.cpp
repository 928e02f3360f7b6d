/*
 * Keeps sprites in the order they were added and finds them by name or index, next to one
 * process-wide default atlas. The default is shared as const, so a holder keeps its atlas alive
 * even after SetDefault replaces it.
 */
#include "engine/graphics/SpriteAtlas.h"

#include "engine/graphics/Sprite.h"

#include <stdexcept>

namespace engine {

namespace {
// Returned by reference so that SetDefault can assign to it; null until then.
std::shared_ptr<const SpriteAtlas>& DefaultAtlas() {
    static std::shared_ptr<const SpriteAtlas> atlas;
    return atlas;
}
} // namespace

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    if (!sprite) {
        throw std::invalid_argument("a sprite atlas holds sprites, not null");
    }
    _sprites.push_back(std::move(sprite));
}

// Searches in order, so the earliest of several sprites with the same name wins.
std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view name) const {
    for (const auto& sprite : _sprites) {
        if (sprite->Name() == name) {
            return sprite;
        }
    }
    return nullptr;
}

std::shared_ptr<Sprite> SpriteAtlas::At(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return _sprites[static_cast<std::size_t>(index)];
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Default() {
    return DefaultAtlas();
}

void SpriteAtlas::SetDefault(std::shared_ptr<const SpriteAtlas> atlas) {
    DefaultAtlas() = std::move(atlas);
}

} // namespace engine
