#pragma once

#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace varmo::test {

// The canvas rectangle that everything a widget draws covers (an empty rectangle when it draws nothing): what
// geometry tests compare with the widget's box and the screen.
inline engine::Rect DrawnBounds(engine::Graphic& graphic) {
    engine::DrawList list;
    graphic.Populate(list, 1.0f);
    const auto& vertices = list.Vertices();
    if (vertices.empty()) {
        return {};
    }
    float left = vertices.front().position.x;
    float right = left;
    float bottom = vertices.front().position.y;
    float top = bottom;
    for (const engine::Vertex& vertex : vertices) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
        bottom = std::min(bottom, vertex.position.y);
        top = std::max(top, vertex.position.y);
    }
    return {left, bottom, right - left, top - bottom};
}

} // namespace varmo::test
