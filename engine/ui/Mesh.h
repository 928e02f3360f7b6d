#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"

#include <vector>

namespace engine {

class Texture;

// The triangles of one graphic in its object's local space (the rect's units, origin at the pivot), grouped
// into sections by texture. A graphic fills it only when something about it changed; the canvas reuses it on
// every other frame.
class Mesh {
public:
    struct Section {
        const Texture* texture;
        int firstVertex;
        int vertexCount;
        int firstIndex;
        int indexCount; // indices count from the section's first vertex
    };

    void Clear();
    // Vertices and triangles added after this call use the texture (null: plain colour).
    void UseTexture(const Texture* texture);
    // Returns the vertex's index within the current section, for AddTriangle.
    int AddVertex(Vector2 position, Color color, Vector2 uv = {});
    void AddTriangle(int first, int second, int third);
    // Two triangles over the rectangle, texture coordinates spread over uv.
    void AddQuad(Rect rect, Color color, Rect uv = Rect(0.0f, 0.0f, 1.0f, 1.0f));

    bool Empty() const { return _indices.empty(); }
    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }
    const std::vector<Section>& Sections() const { return _sections; }

private:
    Section& Current();

    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<Section> _sections;
    const Texture* _texture = nullptr;
};

} // namespace engine
