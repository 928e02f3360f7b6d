/*
 * Maps a point to a colour in two steps: the point is first reduced to one number along the
 * gradient, which is then looked up among the stops. The stop list needs at least one entry, since
 * its front is read unchecked, and ascending positions, since the search takes the first stop not
 * below the number. Beyond either end the nearest end colour holds.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

Paint Paint::Solid(Color color) {
    Paint paint;
    paint._stops = {{0, color}};
    return paint;
}

Paint Paint::Linear(Vector2 from, Vector2 to, std::vector<Stop> stops) {
    Paint paint;
    paint._kind = Kind::Linear;
    paint._origin = from;
    paint._extent = to - from;
    paint._stops = std::move(stops);
    return paint;
}

Paint Paint::Radial(Vector2 center, Vector2 radius, std::vector<Stop> stops) {
    Paint paint;
    paint._kind = Kind::Radial;
    paint._origin = center;
    paint._extent = radius;
    paint._stops = std::move(stops);
    return paint;
}

Paint Paint::Vertical(float top, Color topColor, float bottom, Color bottomColor) {
    return Linear({0, top}, {0, bottom}, {{0, topColor}, {1, bottomColor}});
}

Color Paint::At(Vector2 point) const {
    switch (_kind) {
    case Kind::Solid:
        return _stops.front().color;
    case Kind::Linear: {
        Vector2 offset = point - _origin;
        float lengthSquared = _extent.x * _extent.x + _extent.y * _extent.y;
        // Projecting onto the gradient's direction gives points on a line across it the same
        // colour: from (0, 10) to (0, 30), height 15 gives 5 * 20 / 400 = 0.25. Coinciding ends
        // give 0 instead of dividing by zero.
        float position =
            lengthSquared > 0 ? (offset.x * _extent.x + offset.y * _extent.y) / lengthSquared : 0;
        return Interpolate(position);
    }
    case Kind::Radial: {
        Vector2 offset = point - _origin;
        float x = _extent.x > 0 ? offset.x / _extent.x : 0;
        float y = _extent.y > 0 ? offset.y / _extent.y : 0;
        return Interpolate(std::sqrt(x * x + y * y));
    }
    }
    return _stops.front().color;
}

Color Paint::Interpolate(float position) const {
    if (position <= _stops.front().position) {
        return _stops.front().color;
    }
    for (std::size_t index = 1; index < _stops.size(); ++index) {
        const Stop& next = _stops[index];
        if (position <= next.position) {
            const Stop& previous = _stops[index - 1];
            float span = next.position - previous.position;
            float t = span > 0 ? (position - previous.position) / span : 1;
            // Blend premultiplied so that a fade to transparent does not pass through a dark fringe.
            Color from = previous.color;
            Color to = next.color;
            float alpha = from.a + (to.a - from.a) * t;
            if (alpha <= 0) {
                return {to.r, to.g, to.b, 0};
            }
            // Halfway from opaque red to transparent black, alpha is 0.5 and red is (1 + (0 - 1) *
            // 0.5) / 0.5 = 1, so the fade stays fully red.
            auto channel = [&](float first, float second) {
                return (first * from.a + (second * to.a - first * from.a) * t) / alpha;
            };
            return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), alpha};
        }
    }
    return _stops.back().color;
}
