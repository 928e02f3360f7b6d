#pragma once

#include "engine/async/AsyncOwner.h"

namespace engine {

class GameObject;
class Transform;

// A piece of data or behaviour attached to one object, which owns it. Destroying a component is deferred to
// the end of the frame, like destroying an object.
class Component : public AsyncOwner {
public:
    explicit Component(GameObject& owner) : _gameObject(owner) {}
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return _gameObject; }
    Transform& transform() const;
    bool IsPendingDestroy() const;

private:
    friend class GameObject;
    friend class Application;

    GameObject& _gameObject;
    bool _pendingDestroy = false;
};

} // namespace engine
