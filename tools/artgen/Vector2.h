#pragma once

#include <cmath>

// A point or direction in canvas pixels; y grows downwards as in the images we write.
struct Vector2 {
    float x = 0;
    float y = 0;

    Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    float Length() const { return std::sqrt(x * x + y * y); }
    Vector2 Normalized() const {
        float length = Length();
        return length > 0 ? Vector2{x / length, y / length} : Vector2{};
    }
    // Turned a quarter to the left, keeping the length.
    Vector2 Perpendicular() const { return {-y, x}; }
    Vector2 Rotated(float radians) const {
        float cosine = std::cos(radians);
        float sine = std::sin(radians);
        return {x * cosine - y * sine, x * sine + y * cosine};
    }
    static Vector2 Lerp(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }
};
