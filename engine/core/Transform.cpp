/*
 * Converts points, rotations and scales between an object's local frame and the world by walking
 * up the chain of owning objects. Nothing is cached: a world read recurses through Parent() to the
 * root, and a world write is first turned into a local value. The setters raise the version of
 * this transform alone, so moving a parent leaves its children's versions as they were.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Turns counter-clockwise with y up: (1, 0) by 90 degrees gives (0, 1), within rounding.
Vector2 Rotate(Vector2 point, float degrees) {
    if (degrees == 0.0f) {
        return point;
    }
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    return {point.x * cosine - point.y * sine, point.x * sine + point.y * cosine};
}
} // namespace

Transform* Transform::Parent() const {
    GameObject* parent = _owner.Parent();
    return parent ? &parent->transform() : nullptr;
}

void Transform::SetLocalPosition(Vector3 position) {
    _localPosition = position;
    ++_version;
}

void Transform::SetLocalRotation(float degrees) {
    _localRotation = degrees;
    ++_version;
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    ++_version;
}

// Scales, rotates, offsets, then hands the result to the parent: (1, 0) with scale 2, 90 degrees
// and position (5, 0) becomes (5, 2). z is only shifted, not scaled.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector2 scaled{local.x * _localScale.x, local.y * _localScale.y};
    Vector2 rotated = Rotate(scaled, _localRotation);
    Vector3 inParent{rotated.x + _localPosition.x, rotated.y + _localPosition.y, local.z + _localPosition.z};
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, so the outermost parent's mapping comes off first.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = Parent();
    Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    Vector2 offset{inParent.x - _localPosition.x, inParent.y - _localPosition.y};
    Vector2 unrotated = Rotate(offset, -_localRotation);
    // An axis scaled to zero is divided by 1 instead, which avoids infinities; the original
    // coordinate on that axis cannot be recovered.
    float scaleX = _localScale.x != 0.0f ? _localScale.x : 1.0f;
    float scaleY = _localScale.y != 0.0f ? _localScale.y : 1.0f;
    return {unrotated.x / scaleX, unrotated.y / scaleY, inParent.z - _localPosition.z};
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

// Angles are summed without wrapping: 350 under a parent at 20 reads 370.
float Transform::Rotation() const {
    const Transform* parent = Parent();
    return _localRotation + (parent ? parent->Rotation() : 0.0f);
}

void Transform::SetRotation(float degrees) {
    const Transform* parent = Parent();
    SetLocalRotation(degrees - (parent ? parent->Rotation() : 0.0f));
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    if (!parent) {
        return _localScale;
    }
    Vector3 above = parent->LossyScale();
    return {above.x * _localScale.x, above.y * _localScale.y, above.z * _localScale.z};
}

} // namespace engine
