#include "game/ui/RoundedRect.h"

#include "engine/graphics/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Mesh.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace varmo {

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vertex;

constexpr float Pi = std::numbers::pi_v<float>;
// Canvas units over which every edge fades out: the renderer draws hard triangle edges, and a curve drawn
// with hard edges shows its steps.
constexpr float Feather = 1.0f;
// Curves are cut into chords about this long.
constexpr float ChordLength = 4.0f;
constexpr int MostArcSegments = 16;
constexpr float ClipTolerance = 0.001f;

int ArcSegments(float radius) {
    const int segments = static_cast<int>(std::ceil(radius * Pi * 0.5f / ChordLength));
    return std::clamp(segments, 2, MostArcSegments);
}

// The rect grown on every side (shrunk for a negative amount), never below zero size.
Rect Grow(const Rect& rect, float amount) {
    const float width = std::max(rect.width + 2.0f * amount, 0.0f);
    const float height = std::max(rect.height + 2.0f * amount, 0.0f);
    const Vector2 centre = rect.Center();
    return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
}

Rect Moved(const Rect& rect, Vector2 offset) {
    return {rect.x + offset.x, rect.y + offset.y, rect.width, rect.height};
}

// The clip of a shape cut to part of the full rect: the part, widened by margin on the sides it shares with
// the full rect, so that edge smoothing and shadows outside the rect survive while a cut side stays sharp.
Rect ClipOf(const Rect& part, const Rect& full, float margin) {
    const float left = part.x <= full.x ? part.x - margin : part.x;
    const float bottom = part.y <= full.y ? part.y - margin : part.y;
    const float right = part.XMax() >= full.XMax() ? part.XMax() + margin : part.XMax();
    const float top = part.YMax() >= full.YMax() ? part.YMax() + margin : part.YMax();
    return {left, bottom, right - left, top - bottom};
}

// The points of a rounded rect's outline, counter-clockwise from the bottom-left corner's arc. Outlines made
// with the same segment count have the same number of points, corner for corner, so two of them bound a ring.
void Outline(const Rect& rect, float radius, int segments, std::vector<Vector2>& points) {
    points.clear();
    radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    const std::array<Vector2, 4> centres = {
        Vector2(rect.x + radius, rect.y + radius), Vector2(rect.XMax() - radius, rect.y + radius),
        Vector2(rect.XMax() - radius, rect.YMax() - radius), Vector2(rect.x + radius, rect.YMax() - radius)};
    // Each corner's arc starts where the previous one ended: left, bottom, right, top.
    const std::array<float, 4> startAngles = {Pi, 1.5f * Pi, 0.0f, 0.5f * Pi};
    for (std::size_t corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= segments; ++step) {
            const float angle =
                startAngles[corner] + 0.5f * Pi * static_cast<float>(step) / static_cast<float>(segments);
            points.push_back(centres[corner] + Vector2(std::cos(angle), std::sin(angle)) * radius);
        }
    }
}

// Triangles with plain colours in local space, before clipping and texturing. No two triangles in a row
// share an edge: SDL's software renderer takes such a pair for a rectangle when it is not one and fills the
// wrong area.
struct Shape {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    int Add(Vector2 position, Color color) {
        vertices.push_back({position, color, {}});
        return static_cast<int>(vertices.size()) - 1;
    }

    void Fan(const std::vector<Vector2>& outline, Vector2 centre, Color color) {
        const int middle = Add(centre, color);
        const int first = static_cast<int>(vertices.size());
        for (const Vector2& point : outline) {
            Add(point, color);
        }
        const int count = static_cast<int>(outline.size());
        for (int start : {0, 1}) {
            for (int i = start; i < count; i += 2) {
                indices.insert(indices.end(), {middle, first + i, first + (i + 1) % count});
            }
        }
    }

    // The band between two outlines of the same point count, each edge in its own colour.
    void Ring(const std::vector<Vector2>& inner, Color innerColor, const std::vector<Vector2>& outer,
              Color outerColor) {
        const int innerFirst = static_cast<int>(vertices.size());
        for (const Vector2& point : inner) {
            Add(point, innerColor);
        }
        const int outerFirst = static_cast<int>(vertices.size());
        for (const Vector2& point : outer) {
            Add(point, outerColor);
        }
        const int count = static_cast<int>(std::min(inner.size(), outer.size()));
        for (int i = 0; i < count; ++i) {
            indices.insert(indices.end(), {innerFirst + i, outerFirst + i, outerFirst + (i + 1) % count});
        }
        for (int i = 0; i < count; ++i) {
            const int next = (i + 1) % count;
            indices.insert(indices.end(), {outerFirst + next, innerFirst + next, innerFirst + i});
        }
    }
};

Vertex Lerp(const Vertex& from, const Vertex& to, float t) {
    return {from.position + (to.position - from.position) * t, Color::Lerp(from.color, to.color, t), {}};
}

// Cuts a polygon to one side of an axis-aligned line: keep holds for the points to keep, cross gives the
// fraction along an edge where it crosses the line.
template <class Keep, class Cross>
void ClipPolygon(std::vector<Vertex>& polygon, std::vector<Vertex>& scratch, Keep keep, Cross cross) {
    scratch.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& current = polygon[i];
        const Vertex& next = polygon[(i + 1) % polygon.size()];
        const bool keepCurrent = keep(current.position);
        const bool keepNext = keep(next.position);
        if (keepCurrent) {
            scratch.push_back(current);
        }
        if (keepCurrent != keepNext) {
            scratch.push_back(Lerp(current, next, cross(current.position, next.position)));
        }
    }
    polygon.swap(scratch);
}

// Adds the shape's triangles to the mesh, cut to the clip rect, with texture coordinates that spread the uv
// rect over the full rect (which is not empty).
void AddClipped(engine::Mesh& mesh, const Shape& shape, const Rect& clip, const Rect& full, const Rect& uv) {
    const auto uvOf = [&](Vector2 position) {
        // The smoothed edge just outside the rect takes the texture's edge.
        const float u = std::clamp((position.x - full.x) / full.width, 0.0f, 1.0f);
        const float v = std::clamp((position.y - full.y) / full.height, 0.0f, 1.0f);
        return Vector2(uv.x + u * uv.width, uv.y + v * uv.height);
    };
    // Points on the clip's edge up to rounding are inside: cutting there would only add slivers.
    const Rect kept = Grow(clip, ClipTolerance);
    const auto inside = [&](Vector2 p) {
        return p.x >= kept.x && p.x <= kept.XMax() && p.y >= kept.y && p.y <= kept.YMax();
    };
    std::vector<int> added(shape.vertices.size(), -1);
    const auto addShared = [&](int index) {
        int& slot = added[static_cast<std::size_t>(index)];
        if (slot < 0) {
            const Vertex& vertex = shape.vertices[static_cast<std::size_t>(index)];
            slot = mesh.AddVertex(vertex.position, vertex.color, uvOf(vertex.position));
        }
        return slot;
    };
    std::vector<Vertex> polygon;
    std::vector<Vertex> scratch;
    for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        const std::array<int, 3> corners = {shape.indices[i], shape.indices[i + 1], shape.indices[i + 2]};
        const std::array<const Vertex*, 3> triangle = {&shape.vertices[static_cast<std::size_t>(corners[0])],
                                                       &shape.vertices[static_cast<std::size_t>(corners[1])],
                                                       &shape.vertices[static_cast<std::size_t>(corners[2])]};
        if (inside(triangle[0]->position) && inside(triangle[1]->position) && inside(triangle[2]->position)) {
            mesh.AddTriangle(addShared(corners[0]), addShared(corners[1]), addShared(corners[2]));
            continue;
        }
        polygon.assign({*triangle[0], *triangle[1], *triangle[2]});
        ClipPolygon(
            polygon, scratch, [&](Vector2 p) { return p.x >= clip.x; },
            [&](Vector2 a, Vector2 b) { return (clip.x - a.x) / (b.x - a.x); });
        ClipPolygon(
            polygon, scratch, [&](Vector2 p) { return p.x <= clip.XMax(); },
            [&](Vector2 a, Vector2 b) { return (clip.XMax() - a.x) / (b.x - a.x); });
        ClipPolygon(
            polygon, scratch, [&](Vector2 p) { return p.y >= clip.y; },
            [&](Vector2 a, Vector2 b) { return (clip.y - a.y) / (b.y - a.y); });
        ClipPolygon(
            polygon, scratch, [&](Vector2 p) { return p.y <= clip.YMax(); },
            [&](Vector2 a, Vector2 b) { return (clip.YMax() - a.y) / (b.y - a.y); });
        if (polygon.size() < 3) {
            continue;
        }
        // Each triangle of the cut piece takes corners of its own, so that no two in a row share an edge.
        const auto add = [&](const Vertex& vertex) {
            return mesh.AddVertex(vertex.position, vertex.color, uvOf(vertex.position));
        };
        for (std::size_t k = 2; k < polygon.size(); ++k) {
            mesh.AddTriangle(add(polygon[0]), add(polygon[k - 1]), add(polygon[k]));
        }
    }
}

} // namespace

template <class T> void RoundedRect::Change(T& field, T value) {
    if (!(field == value)) {
        field = value;
        SetVerticesDirty();
    }
}

void RoundedRect::SetFillColor(engine::Color color) {
    Change(_fillColor, color);
}

void RoundedRect::SetBorderColor(engine::Color color) {
    Change(_borderColor, color);
}

void RoundedRect::SetShadowColor(engine::Color color) {
    Change(_shadowColor, color);
}

void RoundedRect::SetBorderThickness(float thickness) {
    Change(_borderThickness, std::max(thickness, 0.0f));
}

void RoundedRect::SetRoundedValue(float radius) {
    Change(_roundedValue, std::max(radius, 0.0f));
}

void RoundedRect::SetShadowBlur(float blur) {
    Change(_shadowBlur, std::max(blur, 0.0f));
}

void RoundedRect::SetShadowOffset(engine::Vector2 offset) {
    Change(_shadowOffset, offset);
}

void RoundedRect::SetShadowScale(float scale) {
    Change(_shadowScale, scale);
}

void RoundedRect::SetEnableShadow(bool enable) {
    Change(_enableShadow, enable);
}

void RoundedRect::SetEnableBorder(bool enable) {
    Change(_enableBorder, enable);
}

void RoundedRect::SetManualShadowScale(bool manual) {
    Change(_manualShadowScale, manual);
}

void RoundedRect::SetApplySpriteToBorder(bool apply) {
    Change(_applySpriteToBorder, apply);
}

void RoundedRect::SetFillStyle(FillStyle style) {
    Change(_fillStyle, style);
}

void RoundedRect::DefaultValues() {
    _fillColor = DefaultFillColor;
    _borderColor = DefaultBorderColor;
    _shadowColor = DefaultShadowColor;
    _borderThickness = DefaultBorderThickness;
    _roundedValue = DefaultRoundedValue;
    _shadowBlur = DefaultShadowBlur;
    _shadowOffset = DefaultShadowOffset;
    _shadowScale = DefaultShadowScale;
    _enableShadow = false;
    _enableBorder = true;
    _manualShadowScale = false;
    _applySpriteToBorder = false;
    _fillStyle = FillStyle::None;
    SetVerticesDirty();
}

engine::Rect RoundedRect::FilledRect() const {
    const Rect full = rectTransform().rect();
    const float amount = std::clamp(fillAmount(), 0.0f, 1.0f);
    switch (_fillStyle) {
    case FillStyle::None:
        return full;
    case FillStyle::HorizontalForward:
        return {full.x, full.y, full.width * amount, full.height};
    case FillStyle::HorizontalBackwards:
        return {full.XMax() - full.width * amount, full.y, full.width * amount, full.height};
    case FillStyle::VerticalForward:
        return {full.x, full.y, full.width, full.height * amount};
    case FillStyle::VerticalBackwards:
        return {full.x, full.YMax() - full.height * amount, full.width, full.height * amount};
    }
    return full;
}

float RoundedRect::DrawnRadius(const engine::Rect& rect) const {
    return std::clamp(_roundedValue, 0.0f, std::min(rect.width, rect.height) * 0.5f);
}

float RoundedRect::ShadowReach() const {
    return _manualShadowScale ? _shadowScale : _shadowBlur * 0.5f;
}

bool RoundedRect::IsRaycastLocationValid(engine::Vector2 canvasPoint) const {
    const Rect rect = rectTransform().rect();
    const Vector2 point = rectTransform().CanvasToLocal(canvasPoint) - rect.Min();
    const float radius = DrawnRadius(rect);
    const bool left = point.x < radius;
    const bool right = point.x > rect.width - radius;
    const bool bottom = point.y < radius;
    const bool top = point.y > rect.height - radius;
    if (!(left || right) || !(bottom || top)) {
        return true;
    }
    const Vector2 centre(left ? radius : rect.width - radius, bottom ? radius : rect.height - radius);
    return (point - centre).Length() < radius;
}

bool RoundedRect::HitTest(engine::Vector2 canvasPoint) const {
    return Graphic::HitTest(canvasPoint) && IsRaycastLocationValid(canvasPoint);
}

void RoundedRect::BuildMesh(engine::Mesh& mesh) {
    const Rect full = rectTransform().rect();
    const Rect filled = FilledRect();
    if (full.width <= 0.0f || full.height <= 0.0f || filled.width <= 0.0f || filled.height <= 0.0f) {
        return;
    }
    const float radius = DrawnRadius(full);
    const float reach = ShadowReach();
    const int segments = ArcSegments(radius + std::max(reach, Feather));
    const Color tint = VertexColor();
    const Color fill = _fillColor * tint;
    const Color border = _borderColor * tint;
    const engine::Texture* spriteTexture = sprite() ? &sprite()->GetTexture() : nullptr;
    const Rect spriteUv = sprite() ? sprite()->UvRect() : Rect(0.0f, 0.0f, 1.0f, 1.0f);
    const Rect clip = ClipOf(filled, full, Feather);

    std::vector<Vector2> inner;
    std::vector<Vector2> outer;
    if (_enableShadow) {
        // Solid in the middle, fading out over the blur towards the reach.
        const float solid = reach - std::max(_shadowBlur, Feather);
        Shape shadow;
        Outline(Moved(Grow(full, solid), _shadowOffset), radius + solid, segments, inner);
        Outline(Moved(Grow(full, reach), _shadowOffset), radius + reach, segments, outer);
        shadow.Fan(inner, full.Center() + _shadowOffset, _shadowColor);
        shadow.Ring(inner, _shadowColor, outer, _shadowColor.WithAlpha(0.0f));
        mesh.UseTexture(nullptr);
        AddClipped(mesh, shadow, Moved(ClipOf(filled, full, std::max(reach, Feather)), _shadowOffset), full,
                   spriteUv);
    }

    Shape body;
    Outline(full, radius, segments, inner);
    Outline(Grow(full, Feather), radius + Feather, segments, outer);
    body.Fan(inner, full.Center(), fill);
    body.Ring(inner, fill, outer, fill.WithAlpha(0.0f));
    mesh.UseTexture(spriteTexture);
    AddClipped(mesh, body, clip, full, spriteUv);

    if (_enableBorder && _borderThickness > 0.0f) {
        const float thickness = std::min(_borderThickness, std::min(full.width, full.height) * 0.5f);
        Shape frame;
        std::vector<Vector2> edge;
        Outline(full, radius, segments, edge);
        Outline(Grow(full, -thickness), radius - thickness, segments, inner);
        frame.Ring(inner, border, edge, border);
        Outline(Grow(full, Feather), radius + Feather, segments, outer);
        frame.Ring(edge, border, outer, border.WithAlpha(0.0f));
        Outline(Grow(full, -thickness - Feather), radius - thickness - Feather, segments, outer);
        frame.Ring(outer, border.WithAlpha(0.0f), inner, border);
        mesh.UseTexture(_applySpriteToBorder ? spriteTexture : nullptr);
        AddClipped(mesh, frame, clip, full, spriteUv);
    }
}

} // namespace varmo
