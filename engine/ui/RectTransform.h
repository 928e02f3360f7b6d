#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Axis.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// The rectangle of an interface object, beside its Transform. The primary values are the anchors (fractions
// of the parent's rect), the pivot (a fraction of this rect), the anchored position (the pivot's offset from
// the anchor point) and the size delta (the size beyond the anchors' span). From them and the parent's rect
// it computes the size and writes the Transform's local position, the pivot's place in the parent's space
// (whose origin is the parent's pivot). A move of the Transform made elsewhere (a position tween, SetParent
// keeping the world position) is read back into the anchored position the next time this component is
// read, so tweens of either move widgets. Rotation and scale stay the Transform's. A change of this rect
// reaches the children's rects and positions at once. Canvas units: y grows upwards.
class RectTransform : public Component {
public:
    explicit RectTransform(GameObject& owner);
    // Makes an interface object under the parent and returns its RectTransform.
    static RectTransform& Create(std::string name, GameObject& parent);
    // The object's RectTransform, added first when it has none.
    static RectTransform& Of(GameObject& object);

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 minimum, Vector2 maximum);
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta);
    // Offsets of the rect's lower-left and upper-right corners from the matching anchor corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    // Sets the size along one axis, keeping the anchors (the size delta takes up the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vector2 size);
    // Anchors on the parent's corners and no offsets: the rect covers its parent.
    void FillParent();
    // Sets both anchors, the size and the anchored position along one axis at once (layout groups place
    // their children with it).
    void DriveAxis(Axis axis, float anchor, float size, float anchoredPosition);

    // The rect in local space: its lower-left corner relative to the pivot, and its size.
    Rect rect() const;
    Vector2 Size() const { return rect().Size(); }
    // Corners in canvas units, in the order bottom-left, bottom-right, top-right, top-left.
    std::array<Vector2, 4> CanvasCorners() const;
    // The axis-aligned rectangle around the corners, in canvas units.
    Rect CanvasBounds() const;
    // Maps local space (rotation and scale of every ancestor included) to canvas units.
    Affine2 LocalToCanvas() const;
    Vector2 CanvasToLocal(Vector2 canvasPoint) const { return LocalToCanvas().ApplyInverse(canvasPoint); }
    bool ContainsCanvasPoint(Vector2 canvasPoint) const {
        return rect().Contains(CanvasToLocal(canvasPoint));
    }

    // Increases whenever the local rect (size or pivot) changes; meshes and layouts compare it.
    std::uint64_t RectVersion() const;

private:
    // Takes in changes made around this component: a new parent, a Transform moved directly.
    void Sync() const;
    void FindParent() const;
    Rect ParentRect() const;
    // The point of the parent's space that the anchored position is measured from.
    Vector2 AnchorReference(const Rect& parentRect) const;
    void AdoptTransformMove(const Rect& parentRect) const;
    // Recomputes size and local position from the primary values and tells the children; true when the
    // size changed.
    bool Recompute() const;
    void WriteLocalPosition(Vector2 position) const;
    // After a change of a primary value.
    void Changed();
    void OnParentRectChanged();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    // Mutable below: reading a RectTransform may take in changes made to its Transform or parent.
    mutable Vector2 _anchoredPosition;
    mutable Rect _rect;
    mutable std::uint64_t _rectVersion = 1;
    mutable bool _parentKnown = false;
    mutable const GameObject* _knownParent = nullptr;
    mutable Ref<RectTransform> _parentRectTransform;
    mutable std::uint64_t _knownParentRectVersion = 0;
    mutable Vector3 _writtenLocalPosition;
    mutable std::uint64_t _writtenTransformVersion = 0;
};

} // namespace engine
