#include "game/story/ui/DialogShapes.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace varmo {
namespace {

constexpr int boxSide = 96;
constexpr float boxRadius = 36.0f;
constexpr int discSide = 128;

// White pixels whose opacity is the coverage of a rounded rectangle of the given radius (a disc when the
// radius is half the side), with a one-pixel soft edge.
std::shared_ptr<engine::Texture> RoundedTexture(int side, float radius, const std::string& name) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4u, 255u);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float cx = std::clamp(px, radius, static_cast<float>(side) - radius);
            const float cy = std::clamp(py, radius, static_cast<float>(side) - radius);
            const float outside = std::hypot(px - cx, py - cy) - radius;
            const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
            pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)) * 4u +
                   3u] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return std::make_shared<engine::Texture>(side, side, std::move(pixels), name);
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

std::shared_ptr<engine::Sprite> DialogShapes::RoundedBox() {
    static std::weak_ptr<engine::Sprite> cache;
    return Shared(cache, [] {
        const float side = static_cast<float>(boxSide);
        return std::make_shared<engine::Sprite>(RoundedTexture(boxSide, boxRadius, "DialogBox"),
                                                engine::Rect{0.0f, 0.0f, side, side}, engine::Vector2{0.5f, 0.5f},
                                                100.0f, engine::SpriteBorder{boxRadius, boxRadius, boxRadius, boxRadius},
                                                "DialogBox");
    });
}

std::shared_ptr<engine::Sprite> DialogShapes::Disc() {
    static std::weak_ptr<engine::Sprite> cache;
    return Shared(cache, [] {
        return engine::Sprite::FromTexture(RoundedTexture(discSide, discSide / 2.0f, "DialogDisc"));
    });
}

} // namespace varmo
