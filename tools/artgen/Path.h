#pragma once

#include "Vector2.h"

#include <functional>
#include <vector>

// A fillable region: closed contours filled by the non-zero winding rule. Every contour added as a
// shape is turned to the same orientation, so adding shapes unites them; a hole is added turned the
// other way and so takes one layer of winding away.
class Path {
public:
    static Path Polygon(const std::vector<Vector2>& points);
    // A smooth closed shape through the points.
    static Path Smooth(const std::vector<Vector2>& points, int samplesPerSegment = 8);
    static Path Ellipse(Vector2 center, Vector2 radius, float rotation = 0);
    static Path Circle(Vector2 center, float radius);
    static Path Rectangle(Vector2 topLeft, Vector2 bottomRight);
    static Path RoundedRectangle(Vector2 topLeft, Vector2 bottomRight, float radius);
    // Two circles and the tangent band between them: a limb, a finger, a thick round-capped segment.
    static Path Capsule(Vector2 start, float startRadius, Vector2 end, float endRadius);
    // An open polyline drawn with round joins and caps.
    static Path Stroke(const std::vector<Vector2>& points, float width);
    // A polyline whose width follows the profile over its length (t from 0 to 1); ends may taper to points.
    static Path Ribbon(const std::vector<Vector2>& points, const std::function<float(float)>& width);
    // A band along every contour of the shape: its outline.
    static Path Outline(const Path& shape, float width);

    Path& Add(const Path& other);
    Path& AddHole(const Path& hole);
    Path Translated(Vector2 offset) const;
    // Scaled about the origin, then moved by the offset.
    Path Transformed(float scale, Vector2 offset) const;
    const std::vector<std::vector<Vector2>>& Contours() const { return _contours; }

private:
    void AddContour(std::vector<Vector2> points, bool asHole);

    std::vector<std::vector<Vector2>> _contours;
};
