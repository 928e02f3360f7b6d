#include "game/home/HomeShapes.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varmo {
namespace {

// White pixels whose opacity is the coverage of a rounded rectangle of the radius, with a soft edge.
std::shared_ptr<engine::Texture> RoundedTexture(int side, float radius, const std::string& name) {
    const auto size = static_cast<std::size_t>(side);
    std::vector<std::uint8_t> pixels(size * size * 4u, 255u);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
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

std::shared_ptr<engine::Sprite> SlicedShape(int side, float radius, const char* name) {
    const float extent = static_cast<float>(side);
    return std::make_shared<engine::Sprite>(RoundedTexture(side, radius, name), engine::Rect{0.0f, 0.0f, extent, extent},
                                            engine::Vector2{0.5f, 0.5f}, 100.0f,
                                            engine::SpriteBorder{radius, radius, radius, radius}, name);
}

// One shared copy while anything holds it; made again after everything let go.
template <class Make> std::shared_ptr<engine::Sprite> Shared(std::weak_ptr<engine::Sprite>& cache, Make make) {
    std::shared_ptr<engine::Sprite> sprite = cache.lock();
    if (!sprite) {
        sprite = make();
        cache = sprite;
    }
    return sprite;
}

} // namespace

std::shared_ptr<engine::Sprite> HomeShapes::RoundedBox() {
    static std::weak_ptr<engine::Sprite> cache;
    return Shared(cache, [] { return SlicedShape(64, cornerRadius, "HomeRoundedBox"); });
}

std::shared_ptr<engine::Sprite> HomeShapes::Pill() {
    static std::weak_ptr<engine::Sprite> cache;
    return Shared(cache, [] {
        const int side = static_cast<int>(pillHeight);
        return SlicedShape(side, pillHeight / 2.0f, "HomePill");
    });
}

std::shared_ptr<engine::Sprite> HomeShapes::BottomShade() {
    static std::weak_ptr<engine::Sprite> cache;
    return Shared(cache, [] {
        constexpr int height = 64;
        // White, so that the image's colour alone decides the shade's colour.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(height) * 4u, 255u);
        for (int row = 0; row < height; ++row) {
            // Rows run from the top; the fade eases in so the picture's upper part stays clear.
            const float depth = static_cast<float>(row) / static_cast<float>(height - 1);
            pixels[static_cast<std::size_t>(row) * 4u + 3u] =
                static_cast<std::uint8_t>(std::lround(depth * depth * 255.0f));
        }
        auto texture = std::make_shared<engine::Texture>(1, height, std::move(pixels), "HomeBottomShade");
        return engine::Sprite::FromTexture(std::move(texture));
    });
}

} // namespace varmo
