/*
 * Turns a graphic's look into triangles through two caches. Look setters raise a version, and
 * CurrentMesh rebuilds the local mesh when that version or the rect's has moved on. Populate then
 * maps the vertices to canvas units when the build count, placement or inherited alpha differs
 * from last time, and hands each section to the draw list.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <span>

namespace engine {

Graphic::Graphic(GameObject& owner) : Behaviour(owner), _rectTransform(RectTransform::Of(owner)) {}

void Graphic::SetColor(Color color) {
    if (color != _color) {
        _color = color;
        SetVerticesDirty();
    }
}

void Graphic::SetAlpha(float alpha) {
    SetColor(_color.WithAlpha(alpha));
}

void Graphic::SetStateTint(Color tint) {
    if (tint != _stateTint) {
        _stateTint = tint;
        SetVerticesDirty();
    }
}

void Graphic::SetLayoutDirty() {
    LayoutRebuilder::MarkForRebuild(_rectTransform);
}

void Graphic::OnEnable() {
    SetLayoutDirty();
}

void Graphic::OnDisable() {
    SetLayoutDirty();
}

void Graphic::BuildMesh(Mesh& mesh) {
    mesh.AddQuad(_rectTransform.rect(), VertexColor());
}

const Mesh& Graphic::CurrentMesh() {
    std::uint64_t rectVersion = _rectTransform.RectVersion();
    // _version starts at 1 and _meshVersion at 0, so the first call builds.
    if (_meshVersion != _version || _meshRectVersion != rectVersion) {
        _mesh.Clear();
        BuildMesh(_mesh);
        _meshVersion = _version;
        _meshRectVersion = rectVersion;
        // Populate compares this count instead of _version, because a rect change rebuilds the
        // mesh without touching _version.
        ++_meshBuilds;
    }
    return _mesh;
}

void Graphic::Populate(DrawList& list, float inheritedAlpha) {
    const Mesh& mesh = CurrentMesh();
    if (mesh.Empty()) {
        return;
    }
    Affine2 placement = _rectTransform.LocalToCanvas();
    // An empty mesh returns before this test and leaves the placed data stale, but a later mesh
    // with content has a new build count and is mapped afresh.
    if (_placedMeshBuild != _meshBuilds || !(placement == _placedWith) || inheritedAlpha != _placedAlpha) {
        const std::vector<Vertex>& local = mesh.Vertices();
        _placedVertices.resize(local.size());
        for (std::size_t i = 0; i < local.size(); ++i) {
            Vertex placed = local[i];
            placed.position = placement.Apply(placed.position);
            // The alpha goes into the copy, so a fading group above remaps vertices but never
            // rebuilds the local mesh.
            placed.color.a *= inheritedAlpha;
            _placedVertices[i] = placed;
        }
        _placedMeshBuild = _meshBuilds;
        _placedWith = placement;
        _placedAlpha = inheritedAlpha;
    }
    std::span<const Vertex> vertices(_placedVertices);
    std::span<const int> indices(mesh.Indices());
    for (const Mesh::Section& section : mesh.Sections()) {
        list.AddTriangles(section.texture,
                          vertices.subspan(static_cast<std::size_t>(section.firstVertex),
                                           static_cast<std::size_t>(section.vertexCount)),
                          indices.subspan(static_cast<std::size_t>(section.firstIndex),
                                          static_cast<std::size_t>(section.indexCount)));
    }
}

bool Graphic::HitTest(Vector2 canvasPoint) const {
    return _rectTransform.ContainsCanvasPoint(canvasPoint);
}

} // namespace engine
