#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

class GameObject;

// Position, rotation (degrees about the view axis) and scale of an object relative to its parent.
// World values are derived through the parent chain on demand; hierarchies are shallow.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _owner; }
    Transform* Parent() const;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    float Rotation() const;
    void SetRotation(float degrees);
    // The product of the scales up the chain (rotation ignored).
    Vector3 LossyScale() const;

    // Maps a point from this transform's local space to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Increases whenever this transform changes; caches compare it.
    std::uint64_t Version() const { return _version; }

private:
    GameObject& _owner;
    Vector3 _localPosition;
    float _localRotation = 0.0f;
    Vector3 _localScale = Vector3::One();
    std::uint64_t _version = 0;
};

} // namespace engine
