/*
 * Builds regions out of closed point lists, the curved ones approximated by short straight sides.
 * New contours pass through AddContour, which fixes their orientation, while Add and Transformed
 * copy contours that already have one. Compound shapes such as strokes and capsules are simply
 * overlapping pieces, which relies on the non-zero winding rule to merge them without seams.
 */
#include "Path.h"

#include "Curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Shoelace formula: the sign tells the direction of the contour. The square (0,0), (1,0), (1,1),
// (0,1) gives +1, and the same points in reverse give -1.
float SignedArea(const std::vector<Vector2>& points) {
    float area = 0;
    for (std::size_t index = 0; index < points.size(); ++index) {
        const Vector2& current = points[index];
        const Vector2& next = points[(index + 1) % points.size()];
        area += current.x * next.y - next.x * current.y;
    }
    return area * 0.5f;
}

// Larger circles get more sides, within limits: radius 5 gives 12, radius 50 gives 60, and from
// about 134 upwards it stays at 160.
int CircleSegments(float radius) {
    return std::clamp(static_cast<int>(radius * 1.2f), 12, 160);
}

} // namespace

Path Path::Polygon(const std::vector<Vector2>& points) {
    Path path;
    path.AddContour(points, false);
    return path;
}

Path Path::Smooth(const std::vector<Vector2>& points, int samplesPerSegment) {
    return Polygon(Curve::Through(points, true, samplesPerSegment));
}

Path Path::Ellipse(Vector2 center, Vector2 radius, float rotation) {
    int segments = CircleSegments(std::max(radius.x, radius.y));
    std::vector<Vector2> points;
    for (int index = 0; index < segments; ++index) {
        float angle =
            2 * std::numbers::pi_v<float> * static_cast<float>(index) / static_cast<float>(segments);
        Vector2 local{std::cos(angle) * radius.x, std::sin(angle) * radius.y};
        points.push_back(center + local.Rotated(rotation));
    }
    return Polygon(points);
}

Path Path::Circle(Vector2 center, float radius) {
    return Ellipse(center, {radius, radius});
}

Path Path::Rectangle(Vector2 topLeft, Vector2 bottomRight) {
    return Polygon({topLeft, {bottomRight.x, topLeft.y}, bottomRight, {topLeft.x, bottomRight.y}});
}

Path Path::RoundedRectangle(Vector2 topLeft, Vector2 bottomRight, float radius) {
    // A corner can take at most half the shorter side, or neighbouring arcs would overlap: a 100
    // by 20 box asked for radius 15 gets 10.
    radius = std::min({radius, (bottomRight.x - topLeft.x) * 0.5f, (bottomRight.y - topLeft.y) * 0.5f});
    const float quarter = std::numbers::pi_v<float> * 0.5f;
    std::vector<Vector2> points;
    auto corner = [&](Vector2 center, float startAngle) {
        auto arc = Curve::Arc(center, {radius, radius}, startAngle, startAngle + quarter, 8);
        points.insert(points.end(), arc.begin(), arc.end());
    };
    // The corners must follow one another around the box, because the straight sides arise only
    // from joining the end of one arc to the start of the next.
    corner({bottomRight.x - radius, topLeft.y + radius}, -quarter);
    corner({bottomRight.x - radius, bottomRight.y - radius}, 0);
    corner({topLeft.x + radius, bottomRight.y - radius}, quarter);
    corner({topLeft.x + radius, topLeft.y + radius}, 2 * quarter);
    return Polygon(points);
}

Path Path::Capsule(Vector2 start, float startRadius, Vector2 end, float endRadius) {
    Path path = Circle(start, startRadius);
    path.Add(Circle(end, endRadius));
    Vector2 direction = end - start;
    float distance = direction.Length();
    // One circle lies within the other, so no outer tangents exist and the circles alone are the
    // shape. This also catches coinciding centres before the division by the distance.
    if (distance <= std::fabs(startRadius - endRadius)) {
        return path;
    }
    Vector2 along = direction / distance;
    // Outer tangents of two circles: the tangent points sit at an angle whose cosine is the radius
    // difference.
    float cosine = (startRadius - endRadius) / distance;
    float sine = std::sqrt(std::max(0.0f, 1 - cosine * cosine));
    // Both are the axis direction turned by the tangent angle, one each way. Radii 5 and 2 at
    // distance 6 give cosine 0.5, so the tangent points sit 60 degrees off the axis; equal radii
    // give a right angle.
    Vector2 left{along.x * cosine - along.y * sine, along.x * sine + along.y * cosine};
    Vector2 right{along.x * cosine + along.y * sine, -along.x * sine + along.y * cosine};
    path.Add(Polygon({start + left * startRadius, end + left * endRadius, end + right * endRadius,
                      start + right * startRadius}));
    return path;
}

// Lays one rectangle along each segment and a disc on each point. The discs fill the wedges that
// open between rectangles at a bend and round off the two ends.
Path Path::Stroke(const std::vector<Vector2>& points, float width) {
    Path path;
    float radius = width * 0.5f;
    if (points.size() == 1) {
        return Circle(points.front(), radius);
    }
    for (std::size_t index = 0; index + 1 < points.size(); ++index) {
        Vector2 start = points[index];
        Vector2 end = points[index + 1];
        Vector2 side = (end - start).Normalized().Perpendicular() * radius;
        if (side.Length() == 0) {
            continue;
        }
        path.Add(Polygon({start + side, end + side, end - side, start - side}));
    }
    int joinSegments = std::clamp(static_cast<int>(radius * 2), 8, 24);
    for (const Vector2& point : points) {
        std::vector<Vector2> disc;
        for (int index = 0; index < joinSegments; ++index) {
            float angle =
                2 * std::numbers::pi_v<float> * static_cast<float>(index) / static_cast<float>(joinSegments);
            disc.push_back({point.x + std::cos(angle) * radius, point.y + std::sin(angle) * radius});
        }
        path.Add(Polygon(disc));
    }
    return path;
}

// Offsets each point to both sides by half the profile's width there. The profile is read by
// distance travelled, not by point index, so uneven point spacing does not distort it.
Path Path::Ribbon(const std::vector<Vector2>& points, const std::function<float(float)>& width) {
    if (points.size() < 2) {
        return {};
    }
    std::vector<float> lengths{0};
    for (std::size_t index = 1; index < points.size(); ++index) {
        lengths.push_back(lengths.back() + (points[index] - points[index - 1]).Length());
    }
    // The lower bound keeps the division below defined when all points coincide.
    float total = std::max(lengths.back(), 0.0001f);
    std::vector<Vector2> left;
    std::vector<Vector2> right;
    for (std::size_t index = 0; index < points.size(); ++index) {
        // The direction at a point runs between its two neighbours, which averages the bend; the
        // first and last points use their single neighbour.
        Vector2 before = points[index == 0 ? 0 : index - 1];
        Vector2 after = points[std::min(index + 1, points.size() - 1)];
        Vector2 side = (after - before).Normalized().Perpendicular() * (width(lengths[index] / total) * 0.5f);
        left.push_back(points[index] + side);
        right.push_back(points[index] - side);
    }
    // Down the left side and back up the right makes a single closed contour.
    left.insert(left.end(), right.rbegin(), right.rend());
    return Polygon(left);
}

Path Path::Outline(const Path& shape, float width) {
    Path path;
    for (const auto& contour : shape._contours) {
        std::vector<Vector2> closed = contour;
        // Stroke draws open lines, so the first point is repeated to draw the closing side too.
        // The band is centred on the edge, half its width inside and half outside.
        closed.push_back(contour.front());
        path.Add(Stroke(closed, width));
    }
    return path;
}

Path& Path::Add(const Path& other) {
    _contours.insert(_contours.end(), other._contours.begin(), other._contours.end());
    return *this;
}

// A hole lowers the winding by one, so it clears only where exactly one layer lies: under two
// overlapping shapes 1 remains, and outside any shape it becomes -1, both of which count as
// filled.
Path& Path::AddHole(const Path& hole) {
    for (const auto& contour : hole._contours) {
        AddContour(contour, true);
    }
    return *this;
}

Path Path::Translated(Vector2 offset) const {
    return Transformed(1, offset);
}

Path Path::Transformed(float scale, Vector2 offset) const {
    Path path;
    for (const auto& contour : _contours) {
        std::vector<Vector2> points;
        for (const Vector2& point : contour) {
            points.push_back(point * scale + offset);
        }
        // Stored directly rather than through AddContour, so that holes keep their reversed
        // orientation.
        path._contours.push_back(points);
    }
    return path;
}

void Path::AddContour(std::vector<Vector2> points, bool asHole) {
    if (points.size() < 3) {
        return;
    }
    bool positive = SignedArea(points) > 0;
    // Leaves shapes with positive area and holes with negative area, whichever way the caller
    // listed the points.
    if (positive == asHole) {
        std::reverse(points.begin(), points.end());
    }
    _contours.push_back(std::move(points));
}
