/*
 * Gathers vertices and triangle indices into flat arrays, cut into sections wherever the texture
 * changes. UseTexture only records the choice; the next vertex or triangle opens the section
 * through Current.
 */
#include "engine/ui/Mesh.h"

namespace engine {

void Mesh::Clear() {
    _vertices.clear();
    _indices.clear();
    _sections.clear();
    _texture = nullptr;
}

void Mesh::UseTexture(const Texture* texture) {
    _texture = texture;
}

// Only the last section is compared, so textures A, B, A give three sections and keep the drawing
// order.
Mesh::Section& Mesh::Current() {
    if (_sections.empty() || _sections.back().texture != _texture) {
        _sections.push_back(
            {_texture, static_cast<int>(_vertices.size()), 0, static_cast<int>(_indices.size()), 0});
    }
    return _sections.back();
}

int Mesh::AddVertex(Vector2 position, Color color, Vector2 uv) {
    Section& section = Current();
    _vertices.push_back({position, color, uv});
    // The count before the increment is the index: a new section's first vertex is 0.
    return section.vertexCount++;
}

void Mesh::AddTriangle(int first, int second, int third) {
    Section& section = Current();
    _indices.insert(_indices.end(), {first, second, third});
    section.indexCount += 3;
}

void Mesh::AddQuad(Rect rect, Color color, Rect uv) {
    int bottomLeft = AddVertex(rect.Min(), color, uv.Min());
    int bottomRight = AddVertex({rect.XMax(), rect.y}, color, {uv.XMax(), uv.y});
    int topRight = AddVertex(rect.Max(), color, uv.Max());
    int topLeft = AddVertex({rect.x, rect.YMax()}, color, {uv.x, uv.YMax()});
    AddTriangle(bottomLeft, bottomRight, topRight);
    AddTriangle(bottomLeft, topRight, topLeft);
}

} // namespace engine
