#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <algorithm>

namespace engine {

// Where drawing units land on the frame: a uniform scale and the pixel position of unit (0, 0), with y
// flipped because units grow upwards and pixels downwards. A canvas hands the renderer its letter-boxed
// mapping; a camera makes one from its position and size.
struct ScreenMapping {
    float scale = 1.0f;
    Vector2 origin;

    constexpr Vector2 ToScreen(Vector2 units) const {
        return {origin.x + units.x * scale, origin.y - units.y * scale};
    }
    constexpr Vector2 ToUnits(Vector2 pixels) const {
        return {(pixels.x - origin.x) / scale, (origin.y - pixels.y) / scale};
    }
    // The pixel rectangle (y down, top-left corner in x and y) that a unit rectangle covers.
    constexpr Rect ToScreenRect(Rect units) const {
        Vector2 topLeft = ToScreen({units.x, units.YMax()});
        return {topLeft.x, topLeft.y, units.width * scale, units.height * scale};
    }
    constexpr bool operator==(const ScreenMapping&) const = default;

    // A reference area as large as it fits on the screen, centred, with bars on the two other sides.
    static constexpr ScreenMapping Letterboxed(Vector2 referenceSize, int screenWidth, int screenHeight) {
        float scale = std::min(static_cast<float>(screenWidth) / referenceSize.x,
                               static_cast<float>(screenHeight) / referenceSize.y);
        float left = (static_cast<float>(screenWidth) - referenceSize.x * scale) * 0.5f;
        float top = (static_cast<float>(screenHeight) - referenceSize.y * scale) * 0.5f;
        return {scale, {left, top + referenceSize.y * scale}};
    }
};

} // namespace engine
