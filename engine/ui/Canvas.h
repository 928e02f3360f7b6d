#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/ScreenMapping.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class CanvasGroup;
class DrawList;
class Graphic;
class RectMask;
class RectTransform;

// The root of an interface tree, drawn over the world. It lays out a fixed reference resolution (1080 × 1920
// portrait unless set) shown as large as it fits on the screen, centred with bars on the other sides, and it
// places its own object: the root rect covers the reference area with canvas point (0, 0) at its lower-left
// corner, so the tree's world space is canvas units (y up). Siblings draw in order, a parent before its
// children. Canvases draw in ascending sorting order (equal orders in the order they were enabled), and the
// last drawn is hit first. A canvas belongs on a root object; one deeper down is ignored.
class Canvas : public Behaviour {
public:
    static constexpr Vector2 defaultReferenceResolution{1080.0f, 1920.0f};

    explicit Canvas(GameObject& owner);
    // Makes a root object with a canvas in the active scene.
    static Canvas& Create(std::string name, int sortingOrder = 0);
    // The canvas at the root of the object's tree, if any.
    static Canvas* Of(const GameObject& object);
    // Every enabled canvas, first drawn first. Pointers valid until the end of the frame.
    static std::vector<Canvas*> InDrawOrder();

    RectTransform& rectTransform() const { return _rectTransform; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    Vector2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);

    // Where canvas units land on the screen at its present size (the application's screen size).
    ScreenMapping Mapping() const;
    // Window pixels (y down) to canvas units (y up), and back.
    Vector2 ScreenToCanvas(Vector2 pixels) const { return Mapping().ToUnits(pixels); }
    Vector2 CanvasToScreen(Vector2 canvasPoint) const { return Mapping().ToScreen(canvasPoint); }

    // Brings layout up to date and appends the tree's triangles in canvas units, back to front, clipped by
    // the masks; draw the list with Mapping(). Subtrees at zero opacity are skipped.
    void BuildDrawList(DrawList& list);
    // The topmost graphic that takes a pointer hit at the canvas point: an enabled raycast target whose hit
    // test passes, under no group that stops raycasts, inside every mask above it. Null when none does.
    Graphic* Raycast(Vector2 canvasPoint);

    void OnEnable() override;
    void OnDisable() override;
    // Lays out what changed this frame, so that state read after a frame is laid out.
    void LateUpdate() override;

private:
    // One object of the tree, flattened in draw order; rebuilt only when the hierarchy below changes.
    struct Node {
        Ref<GameObject> object;
        Ref<RectTransform> rect;
        Ref<CanvasGroup> group;
        Ref<RectMask> mask;
        int firstGraphic;
        int graphicCount;
        int parent;
        int subtreeEnd; // one past the last descendant
    };
    // What the groups and masks above make of a node this frame.
    struct NodeState {
        float alpha;
        bool blocksRaycasts;
        bool clipped; // the node's own graphics
        Rect clip;
        bool masks;      // adds a clip of its own for its children
        bool clipsBelow; // what its children inherit
        Rect clipBelow;
    };

    void Place();
    void RefreshTree();
    void Flatten(GameObject& object, int parent);
    void ComputeStates();

    RectTransform& _rectTransform;
    int _sortingOrder = 0;
    Vector2 _referenceResolution = defaultReferenceResolution;
    std::vector<Node> _nodes;
    std::vector<Ref<Graphic>> _graphics;
    std::vector<NodeState> _states;
    std::vector<int> _maskEnds;
    std::uint64_t _flattenedVersion = 0;
    bool _flattened = false;
};

} // namespace engine
