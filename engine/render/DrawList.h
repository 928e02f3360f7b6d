#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

class Texture;

struct Vertex {
    Vector2 position; // canvas or world units, as the list's producer uses them
    Color color;
    Vector2 uv; // texture coordinates in [0, 1]; ignored without a texture
};

// One frame's drawing, in back-to-front order: textured or plain triangles under a clip stack.
// Widgets and sprite renderers fill it; a renderer turns it into pixels. Filling it allocates nothing once
// its buffers have grown to the frame's size.
class DrawList {
public:
    struct Batch {
        const Texture* texture;
        int firstIndex;
        int indexCount;
        int clipIndex; // into Clips(); -1 for none
    };

    void Clear();
    // Indices refer to the vertices given in this call. Triangles whose vertices are all fully transparent
    // are left out.
    void AddTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // A rectangle with corners in order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const Texture* texture, const Vector2 (&corners)[4], Color color,
                 Rect uv = Rect(0.0f, 0.0f, 1.0f, 1.0f));
    // Clips every following batch to the intersection of this rectangle and the enclosing clip.
    void PushClip(Rect clip);
    void PopClip();

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }
    const std::vector<Batch>& Batches() const { return _batches; }
    const std::vector<Rect>& Clips() const { return _clips; }

private:
    int CurrentClip() const { return _clipStack.empty() ? -1 : _clipStack.back(); }

    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<Batch> _batches;
    std::vector<Rect> _clips;
    std::vector<int> _clipStack;
};

} // namespace engine
