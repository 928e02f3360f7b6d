/*
 * Draws white smooth-edged shapes into RGBA memory and wraps them as sprites, sharing each one by
 * name. RoundedBox and Disc hand Shared a function that builds the pixels, which runs only when no
 * living sprite has that name.
 */
#include "game/ui/ShapeSprites.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace varmo {
namespace {

// White pixels whose opacity is the coverage of a rounded square of the radius.
std::shared_ptr<engine::Texture> RoundedTexture(int side, float radius, const std::string& name) {
    const auto size = static_cast<std::size_t>(side);
    std::vector<std::uint8_t> pixels(size * size * 4u, 255u);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // The nearest point of the inner square whose corners are the centres of the corner
            // circles; the distance to it, less the radius, tells how far outside the edge the
            // pixel centre lies. With side 8 and radius 2, the first pixel is 2.12 away from (2,
            // 2), so its coverage is 0.38 and its alpha 97. The radius must not exceed half the
            // side, or the clamp's bounds cross.
            const float cx = std::clamp(px, radius, static_cast<float>(side) - radius);
            const float cy = std::clamp(py, radius, static_cast<float>(side) - radius);
            const float outside = std::hypot(px - cx, py - cy) - radius;
            const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
            pixels[(static_cast<std::size_t>(y) * size + static_cast<std::size_t>(x)) * 4u + 3u] =
                static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return std::make_shared<engine::Texture>(side, side, std::move(pixels), name);
}

} // namespace

std::shared_ptr<engine::Sprite> ShapeSprites::Shared(const std::string& name,
                                                     const std::function<std::shared_ptr<engine::Sprite>()>& make) {
    // Weak pointers keep the table from holding sprites alive. The name alone is the key: another
    // size or radius under a name in use returns the existing sprite.
    static std::unordered_map<std::string, std::weak_ptr<engine::Sprite>> shapes;
    std::shared_ptr<engine::Sprite> sprite = shapes[name].lock();
    if (!sprite) {
        sprite = make();
        shapes[name] = sprite;
    }
    return sprite;
}

std::shared_ptr<engine::Sprite> ShapeSprites::RoundedBox(int side, float radius, const std::string& name) {
    return Shared(name, [&] {
        const float extent = static_cast<float>(side);
        return std::make_shared<engine::Sprite>(RoundedTexture(side, radius, name),
                                                engine::Rect{0.0f, 0.0f, extent, extent}, engine::Vector2{0.5f, 0.5f},
                                                100.0f, engine::SpriteBorder{radius, radius, radius, radius}, name);
    });
}

std::shared_ptr<engine::Sprite> ShapeSprites::Disc(int side, const std::string& name) {
    return Shared(name, [&] { return engine::Sprite::FromTexture(RoundedTexture(side, side / 2.0f, name)); });
}

} // namespace varmo
