#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A 2D affine map given by where it sends the origin and the two unit axes; it takes an interface object's
// local space (rotation and scale included) to canvas units.
struct Affine2 {
    Vector2 origin;
    Vector2 xAxis{1.0f, 0.0f};
    Vector2 yAxis{0.0f, 1.0f};

    constexpr Vector2 Apply(Vector2 point) const { return origin + xAxis * point.x + yAxis * point.y; }
    // The point that Apply takes here; a map squashed flat (a zero scale) sends everything to the origin.
    constexpr Vector2 ApplyInverse(Vector2 point) const {
        float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
        if (determinant == 0.0f) {
            return {};
        }
        Vector2 offset = point - origin;
        return {(offset.x * yAxis.y - offset.y * yAxis.x) / determinant,
                (xAxis.x * offset.y - xAxis.y * offset.x) / determinant};
    }
    // This map applied after the other one.
    constexpr Affine2 operator*(const Affine2& inner) const {
        return {Apply(inner.origin), xAxis * inner.xAxis.x + yAxis * inner.xAxis.y,
                xAxis * inner.yAxis.x + yAxis * inner.yAxis.y};
    }
    constexpr bool operator==(const Affine2&) const = default;
};

} // namespace engine
