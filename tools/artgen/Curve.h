#pragma once

#include "Vector2.h"

#include <vector>

// Builders of polylines that approximate curves; shapes and strokes are made from their points.
class Curve {
public:
    static std::vector<Vector2> Quadratic(Vector2 start, Vector2 control, Vector2 end, int segments = 16);
    static std::vector<Vector2> Cubic(Vector2 start, Vector2 control1, Vector2 control2, Vector2 end,
                                      int segments = 20);
    // A smooth curve through every point (Catmull-Rom); a closed one joins the last point to the first.
    static std::vector<Vector2> Through(const std::vector<Vector2>& points, bool closed,
                                        int samplesPerSegment = 8);
    // Angles in radians, measured clockwise on screen from the +x axis.
    static std::vector<Vector2> Arc(Vector2 center, Vector2 radius, float startAngle, float endAngle,
                                    int segments = 24);
};
