/*
 * Turns a few control points into polylines by sampling a curve formula at even steps of its
 * parameter. The Bezier and arc builders return segments + 1 points, both ends included, and need
 * at least one segment, since zero would divide zero by zero. The spline builder walks the gaps
 * between given points instead, and a closed result leaves out the repeated first point.
 */
#include "Curve.h"

#include <algorithm>
#include <cmath>

std::vector<Vector2> Curve::Quadratic(Vector2 start, Vector2 control, Vector2 end, int segments) {
    std::vector<Vector2> points;
    for (int index = 0; index <= segments; ++index) {
        float t = static_cast<float>(index) / static_cast<float>(segments);
        float u = 1 - t;
        points.push_back(start * (u * u) + control * (2 * u * t) + end * (t * t));
    }
    return points;
}

std::vector<Vector2> Curve::Cubic(Vector2 start, Vector2 control1, Vector2 control2, Vector2 end,
                                  int segments) {
    std::vector<Vector2> points;
    for (int index = 0; index <= segments; ++index) {
        float t = static_cast<float>(index) / static_cast<float>(segments);
        float u = 1 - t;
        points.push_back(start * (u * u * u) + control1 * (3 * u * u * t) + control2 * (3 * u * t * t) +
                         end * (t * t * t));
    }
    return points;
}

std::vector<Vector2> Curve::Through(const std::vector<Vector2>& points, bool closed, int samplesPerSegment) {
    std::vector<Vector2> result;
    int count = static_cast<int>(points.size());
    if (count < 3) {
        return points;
    }
    // Supplies neighbours beyond the ends. With four points, index -1 wraps to 3 when closed; the
    // extra "+ count" is needed because % keeps the minus sign. When open, it clamps to 0,
    // doubling the end point.
    auto at = [&](int index) {
        if (closed) {
            return points[static_cast<std::size_t>((index % count + count) % count)];
        }
        return points[static_cast<std::size_t>(std::clamp(index, 0, count - 1))];
    };
    int segments = closed ? count : count - 1;
    for (int segment = 0; segment < segments; ++segment) {
        Vector2 p0 = at(segment - 1);
        Vector2 p1 = at(segment);
        Vector2 p2 = at(segment + 1);
        Vector2 p3 = at(segment + 2);
        // Stops short of t = 1, because the next segment starts with that same point. At t = 0 the
        // formula gives exactly p1.
        for (int sample = 0; sample < samplesPerSegment; ++sample) {
            float t = static_cast<float>(sample) / static_cast<float>(samplesPerSegment);
            float t2 = t * t;
            float t3 = t2 * t;
            result.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                              (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                             0.5f);
        }
    }
    // The last open segment has no successor to add its end. Four open points at 8 samples give 3
    // * 8 + 1 = 25 points.
    if (!closed) {
        result.push_back(points.back());
    }
    return result;
}

std::vector<Vector2> Curve::Arc(Vector2 center, Vector2 radius, float startAngle, float endAngle,
                                int segments) {
    std::vector<Vector2> points;
    for (int index = 0; index <= segments; ++index) {
        float angle =
            startAngle + (endAngle - startAngle) * static_cast<float>(index) / static_cast<float>(segments);
        points.push_back({center.x + std::cos(angle) * radius.x, center.y + std::sin(angle) * radius.y});
    }
    return points;
}
