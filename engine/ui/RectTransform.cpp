/*
 * Keeps a rect in step with its anchors, its parent and its Transform, without a per-frame update.
 * Readers call Sync, which takes in outside changes and recomputes only when the parent or its
 * rect version differs. Setters also sync first, then change primary values and call Changed,
 * which recomputes, passes a changed rect down to the children and marks layout when the size
 * changed. The version and position last written to the Transform tell this component's own writes
 * from moves made elsewhere.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

RectTransform::RectTransform(GameObject& owner) : Component(owner) {
    FindParent();
    Recompute();
}

RectTransform& RectTransform::Create(std::string name, GameObject& parent) {
    return GameObject::Create(std::move(name), &parent).AddComponent<RectTransform>();
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return object.AddComponent<RectTransform>();
}

// Only the direct parent counts. If it has no RectTransform, the anchors are measured in a default
// Rect.
void RectTransform::FindParent() const {
    _knownParent = gameObject().Parent();
    _parentRectTransform = _knownParent ? _knownParent->GetComponent<RectTransform>() : nullptr;
    _parentKnown = true;
}

Rect RectTransform::ParentRect() const {
    RectTransform* parent = _parentRectTransform.Get();
    return parent ? parent->rect() : Rect();
}

// The pivot picks the point between the two anchors. In a parent spanning -100 to 100 with anchors
// 0 and 1, pivot 0.5 gives 0 and pivot 0 gives -100.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    Vector2 anchorMinPoint = parentRect.Min() + Vector2::Scale(parentRect.Size(), _anchorMin);
    Vector2 anchorMaxPoint = parentRect.Min() + Vector2::Scale(parentRect.Size(), _anchorMax);
    return anchorMinPoint + Vector2::Scale(anchorMaxPoint - anchorMinPoint, _pivot);
}

void RectTransform::AdoptTransformMove(const Rect& parentRect) const {
    const Transform& own = transform();
    // An unchanged version means nobody touched the Transform since the last look, which keeps
    // frequent reads cheap.
    if (own.Version() == _writtenTransformVersion) {
        return;
    }
    _writtenTransformVersion = own.Version();
    Vector3 local = own.LocalPosition();
    // A new version with the same position leaves the anchored position alone. With the reference
    // at -100, a Transform moved to -70 gives an anchored position of 30.
    if (local != _writtenLocalPosition) {
        _writtenLocalPosition = local;
        _anchoredPosition = local.XY() - AnchorReference(parentRect);
    }
}

void RectTransform::Sync() const {
    bool parentChanged = !_parentKnown || gameObject().Parent() != _knownParent;
    if (parentChanged) {
        FindParent();
    }
    RectTransform* parent = _parentRectTransform.Get();
    // Asking the parent for its rect syncs it first, and so on up the chain; its version must be
    // read after that to be current.
    Rect parentRect = parent ? parent->rect() : Rect();
    std::uint64_t parentVersion = parent ? parent->_rectVersion : 0;
    // Needed here as well as in Recompute, since a moved Transform alone does not lead to a
    // recompute.
    AdoptTransformMove(parentRect);
    if (parentChanged || parentVersion != _knownParentRectVersion) {
        Recompute();
    }
}

// With a parent 200 wide, anchors 0 and 1, a size delta of -20 and pivot 0.5, the width is 180 and
// the rect starts at -90.
bool RectTransform::Recompute() const {
    RectTransform* parent = _parentRectTransform.Get();
    Rect parentRect = parent ? parent->rect() : Rect();
    AdoptTransformMove(parentRect);
    Vector2 anchorMinPoint = parentRect.Min() + Vector2::Scale(parentRect.Size(), _anchorMin);
    Vector2 anchorMaxPoint = parentRect.Min() + Vector2::Scale(parentRect.Size(), _anchorMax);
    Vector2 size = anchorMaxPoint - anchorMinPoint + _sizeDelta;
    Rect next(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
    // A pivot change alters the rect but not the size: the version rises and the children follow,
    // yet the caller is not told to redo layout.
    bool sizeChanged = next.Size() != _rect.Size();
    bool rectChanged = next != _rect;
    if (rectChanged) {
        _rect = next;
        ++_rectVersion;
    }
    // The parent's version and this position are stored before the children are told. The children
    // read this rect again, and Sync must then find nothing left to do.
    _knownParentRectVersion = parent ? parent->_rectVersion : 0;
    WriteLocalPosition(AnchorReference(parentRect) + _anchoredPosition);
    // A plain move skips the children, as their positions are relative to this object.
    if (rectChanged) {
        GameObject& owner = gameObject();
        for (int i = 0; i < owner.ChildCount(); ++i) {
            if (auto* child = owner.Child(i).GetComponent<RectTransform>()) {
                child->OnParentRectChanged();
            }
        }
    }
    return sizeChanged;
}

void RectTransform::WriteLocalPosition(Vector2 position) const {
    Transform& own = transform();
    Vector3 current = own.LocalPosition();
    // The depth belongs to the Transform and is carried over.
    Vector3 next(position.x, position.y, current.z);
    if (next != current) {
        own.SetLocalPosition(next);
    }
    // What the Transform now holds is recorded, even if nothing was written, so the next read does
    // not take it for an outside move.
    _writtenLocalPosition = own.LocalPosition();
    _writtenTransformVersion = own.Version();
}

void RectTransform::Changed() {
    if (Recompute()) {
        LayoutRebuilder::MarkForRebuild(*this);
    }
}

void RectTransform::OnParentRectChanged() {
    // Looks the parent up afresh, so that the child does not work from an outdated one.
    FindParent();
    Changed();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    // An outside move still pending must be measured against the old anchors, before they change.
    // The other setters sync first for the same reason.
    Sync();
    _anchorMin = anchor;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    Sync();
    _anchorMax = anchor;
    Changed();
}

void RectTransform::SetAnchors(Vector2 minimum, Vector2 maximum) {
    Sync();
    _anchorMin = minimum;
    _anchorMax = maximum;
    Changed();
}

void RectTransform::SetPivot(Vector2 pivot) {
    Sync();
    // The anchored position is kept, so the rect shifts about its pivot: a width of 100 spans -50
    // to 50 with pivot 0.5, and 0 to 100 with pivot 0.
    _pivot = pivot;
    Changed();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Sync();
    _anchoredPosition = position;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    Sync();
    _sizeDelta = sizeDelta;
    Changed();
}

// With a size delta of -20, pivot 0.5 and anchored position 0, the minimum offset is 10 and the
// maximum is -10.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(_sizeDelta, Vector2(1.0f, 1.0f) - _pivot);
}

// The opposite corner stays put. Raising the offset from 10 to 30 at pivot 0.5 takes 40 from a
// size delta of -20 if the change is 40, but here the change is 20: the delta becomes -40, the
// position 10, and the maximum offset remains -10.
void RectTransform::SetOffsetMin(Vector2 offset) {
    Vector2 change = offset - offsetMin();
    _sizeDelta -= change;
    _anchoredPosition += Vector2::Scale(change, Vector2(1.0f, 1.0f) - _pivot);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    Vector2 change = offset - offsetMax();
    _sizeDelta += change;
    _anchoredPosition += Vector2::Scale(change, _pivot);
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    // In a parent 200 wide, anchors 0.25 and 0.75 span 100, so a size of 150 needs a size delta of
    // 50.
    float span = Along(ParentRect().Size(), axis) * (Along(_anchorMax, axis) - Along(_anchorMin, axis));
    Along(_sizeDelta, axis) = size - span;
    Changed();
}

void RectTransform::SetSize(Vector2 size) {
    Sync();
    Vector2 span = Vector2::Scale(ParentRect().Size(), _anchorMax - _anchorMin);
    _sizeDelta = size - span;
    Changed();
}

void RectTransform::FillParent() {
    Sync();
    _anchorMin = {0.0f, 0.0f};
    _anchorMax = {1.0f, 1.0f};
    _sizeDelta = {};
    _anchoredPosition = {};
    Changed();
}

void RectTransform::DriveAxis(Axis axis, float anchor, float size, float anchoredPosition) {
    Sync();
    // Equal anchors span nothing, so the size delta is the size itself. One Changed at the end
    // covers all four values.
    Along(_anchorMin, axis) = anchor;
    Along(_anchorMax, axis) = anchor;
    Along(_sizeDelta, axis) = size;
    Along(_anchoredPosition, axis) = anchoredPosition;
    Changed();
}

Rect RectTransform::rect() const {
    Sync();
    return _rect;
}

std::uint64_t RectTransform::RectVersion() const {
    Sync();
    return _rectVersion;
}

Affine2 RectTransform::LocalToCanvas() const {
    // Syncing also brings the ancestor rects up to date, so the positions read on the walk are
    // current.
    Sync();
    // One walk up the chain, composing each level's scale, rotation and position as Transform applies them.
    Affine2 placement;
    for (const Transform* level = &transform(); level; level = level->Parent()) {
        Vector3 scale = level->LocalScale();
        float degrees = level->LocalRotation();
        float cosine = 1.0f;
        float sine = 0.0f;
        if (degrees != 0.0f) {
            float radians = degrees * std::numbers::pi_v<float> / 180.0f;
            cosine = std::cos(radians);
            sine = std::sin(radians);
        }
        Affine2 local{level->LocalPosition().XY(), Vector2(cosine, sine) * scale.x,
                      Vector2(-sine, cosine) * scale.y};
        // The parent's step goes on the left, because a point passes through the inner levels
        // first.
        placement = local * placement;
    }
    return placement;
}

std::array<Vector2, 4> RectTransform::CanvasCorners() const {
    Affine2 placement = LocalToCanvas();
    // LocalToCanvas has just synced, so the field can be read directly.
    const Rect& local = _rect;
    return {placement.Apply(local.Min()), placement.Apply({local.XMax(), local.y}),
            placement.Apply(local.Max()), placement.Apply({local.x, local.YMax()})};
}

// A square of side 100 turned by 45 degrees has bounds about 141 wide and high.
Rect RectTransform::CanvasBounds() const {
    std::array<Vector2, 4> corners = CanvasCorners();
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (Vector2 corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

} // namespace engine
