#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite;

// Named sprites in a fixed order, for rich text to place inline by name (<sprite name="crystal">) or by
// index (<sprite=0>). A default atlas serves every text that was given none.
class SpriteAtlas {
public:
    // Appends the sprite under its own name; the next index is its number.
    void Add(std::shared_ptr<Sprite> sprite);
    // Null when no sprite has the name or the index is out of range.
    std::shared_ptr<Sprite> Find(std::string_view name) const;
    std::shared_ptr<Sprite> At(int index) const;
    int Count() const { return static_cast<int>(_sprites.size()); }

    static std::shared_ptr<const SpriteAtlas> Default();
    // Null clears it (tests start from none).
    static void SetDefault(std::shared_ptr<const SpriteAtlas> atlas);

private:
    std::vector<std::shared_ptr<Sprite>> _sprites;
};

} // namespace engine
