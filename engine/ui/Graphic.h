#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/Mesh.h"

#include <cstdint>
#include <vector>

namespace engine {

class DrawList;
class RectTransform;

// The base of everything the interface draws: a tint colour, whether pointer hits may land on it, and the
// mesh it shows. A subclass describes its look in BuildMesh (in local space, around the pivot); the graphic
// rebuilds that mesh only after SetVerticesDirty or a change of its rect, and maps it to canvas units only
// when its placement or inherited opacity changed, so an unchanged graphic costs one copy per frame.
// Constructing a graphic adds a RectTransform to its object when it has none.
class Graphic : public Behaviour, public LayoutSource {
public:
    explicit Graphic(GameObject& owner);

    RectTransform& rectTransform() const { return _rectTransform; }

    // The tint, multiplied into every vertex; its alpha is the graphic's opacity.
    const Color& color() const { return _color; }
    void SetColor(Color color);
    float alpha() const { return _color.a; }
    void SetAlpha(float alpha);
    // A second tint that controls (buttons, toggles) drive for their pressed and disabled looks, so the
    // colour the game sets stays the game's.
    const Color& stateTint() const { return _stateTint; }
    void SetStateTint(Color tint);

    // Whether pointer hits may land on this graphic.
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // Adds the graphic's triangles to the list in canvas units, its opacity multiplied by inheritedAlpha
    // (the canvas groups above it).
    virtual void Populate(DrawList& list, float inheritedAlpha);
    // Whether a point in canvas units lands on the graphic; by default anywhere inside its rect.
    virtual bool HitTest(Vector2 canvasPoint) const;

    // The look changed: the mesh is rebuilt the next time the graphic is drawn.
    void SetVerticesDirty() { ++_version; }
    // The natural size changed: the layouts that depend on it are rebuilt before the next frame is drawn.
    void SetLayoutDirty();

    // No opinion on size by default; graphics with a natural size override these.
    LayoutSizes MeasureWidth() override { return {}; }
    LayoutSizes MeasureHeight(float) override { return {}; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Fills the empty mesh in local space. By default one quad over the rect in VertexColor().
    virtual void BuildMesh(Mesh& mesh);
    // The colour a plain vertex takes: the tint times the state tint.
    Color VertexColor() const { return _color * _stateTint; }

private:
    // The mesh, rebuilt first when stale.
    const Mesh& CurrentMesh();

    RectTransform& _rectTransform;
    Color _color = Color::White();
    Color _stateTint = Color::White();
    bool _raycastTarget = true;
    // Increases with every change of the look; rect changes are tracked by the RectTransform.
    std::uint64_t _version = 1;

    Mesh _mesh;
    std::uint64_t _meshVersion = 0;
    std::uint64_t _meshRectVersion = 0;
    std::uint64_t _meshBuilds = 0;
    // The mesh mapped to canvas units, and what it was mapped with.
    std::vector<Vertex> _placedVertices;
    std::uint64_t _placedMeshBuild = 0;
    Affine2 _placedWith;
    float _placedAlpha = -1.0f;
};

} // namespace engine
