#include "game/home/HomeShapes.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "game/ui/ShapeSprites.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace varmo {

std::shared_ptr<engine::Sprite> HomeShapes::RoundedBox() {
    return ShapeSprites::RoundedBox(64, cornerRadius, "HomeRoundedBox");
}

std::shared_ptr<engine::Sprite> HomeShapes::Pill() {
    return ShapeSprites::RoundedBox(static_cast<int>(pillHeight), pillHeight / 2.0f, "HomePill");
}

std::shared_ptr<engine::Sprite> HomeShapes::BottomShade() {
    return ShapeSprites::Shared("HomeBottomShade", [] {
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
