#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// One of the two directions of the interface plane; layout works on one axis at a time.
enum class Axis { Horizontal = 0, Vertical = 1 };

// The component of a vector along an axis.
constexpr float Along(const Vector2& vector, Axis axis) {
    return axis == Axis::Horizontal ? vector.x : vector.y;
}
constexpr float& Along(Vector2& vector, Axis axis) {
    return axis == Axis::Horizontal ? vector.x : vector.y;
}

} // namespace engine
