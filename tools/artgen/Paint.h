#pragma once

#include "Color.h"
#include "Vector2.h"

#include <vector>

// What a filled shape is coloured with: one colour, or a linear or elliptical gradient through stops.
class Paint {
public:
    struct Stop {
        float position;
        Color color;
    };

    static Paint Solid(Color color);
    static Paint Linear(Vector2 from, Vector2 to, std::vector<Stop> stops);
    // Position 0 at the centre, 1 on the ellipse of the given radii.
    static Paint Radial(Vector2 center, Vector2 radius, std::vector<Stop> stops);
    // A two-colour top-to-bottom gradient between the two heights: the most common fill.
    static Paint Vertical(float top, Color topColor, float bottom, Color bottomColor);

    // The colour, with straight alpha, at a point.
    Color At(Vector2 point) const;

private:
    enum class Kind { Solid, Linear, Radial };

    Color Interpolate(float position) const;

    Kind _kind = Kind::Solid;
    Vector2 _origin;
    Vector2 _extent;
    std::vector<Stop> _stops;
};
