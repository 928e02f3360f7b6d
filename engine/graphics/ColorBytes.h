#pragma once

#include "engine/math/Color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

// Colours as the 8-bit channels that pixels and SDL take: clamped to [0, 1] and rounded.
class ColorBytes {
public:
    static std::uint8_t Channel(float value) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    }
    // Red, green, blue, alpha.
    static std::array<std::uint8_t, 4> Of(const Color& color) {
        return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    }
};

} // namespace engine
