/*
 * The same by-value arithmetic as Vector2 with a third component, which the operators, equality
 * and Lerp treat like the other two.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A position or scale with a depth component; the depth orders nothing, it only round-trips.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
    // Not explicit, so a Vector2 can be given where a Vector3 is expected. The depth becomes 0, so
    // going through XY and back loses it.
    constexpr Vector3(Vector2 planar) : x(planar.x), y(planar.y) {}

    constexpr Vector3 operator+(Vector3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3 operator-(Vector3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 XY() const { return {x, y}; }
    // The neutral scale; a scale built from two numbers would have a depth of 0 instead.
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

} // namespace engine
