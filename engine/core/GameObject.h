#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;

// A node of the scene tree: a name, an active flag, a transform, owned components and owned children in
// sibling order (which is also the interface's draw order). Objects are made with Create and die through
// Destroy, which takes effect at the end of the frame; an object pending destruction is skipped by lookups.
class GameObject : public AsyncOwner {
public:
    // Makes an object under the parent, or at the root of the active scene.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    // Marks the object and its subtree for destruction at the end of the frame.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    // Moves a root object to the persistent root, which scene loads do not destroy.
    static void DontDestroyOnLoad(GameObject& object);

    // Only Create can make the key, so every object is owned by a parent or a scene from its first moment.
    class ConstructionKey {
        friend class GameObject;
        ConstructionKey() = default;
    };
    GameObject(ConstructionKey, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsPendingDestroy() const { return _pendingDestroy; }

    GameObject* Parent() const { return _parent; }
    // Re-parents; null moves the object to the root of its scene. Keeps the world position by default.
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    GameObject& Child(int index) const { return *_children.at(static_cast<std::size_t>(index)); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by a "/"-separated path of names ("Panel/Title"), skipping objects being destroyed.
    GameObject* Find(std::string_view path) const;
    Scene* scene() const;
    // Increases on any change of children, order or activity below this object; layout caches compare it.
    std::uint64_t HierarchyVersion() const { return _hierarchyVersion; }

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& added = *component;
        _components.push_back(std::move(component));
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            OnBehaviourAdded(added);
        }
        return added;
    }

    template <class T> T* GetComponent() const {
        for (const auto& component : _components) {
            if (component->_pendingDestroy) {
                continue;
            }
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectComponents(found, false, true);
        return found;
    }

    // Depth-first in sibling order, this object first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : _children) {
            if (child->_pendingDestroy) {
                continue;
            }
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectComponents(found, includeInactive, false);
        return found;
    }

    template <class T> T* GetComponentInParent() const {
        for (const GameObject* object = this; object; object = object->_parent) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // Every component in attachment order, including those pending destruction (engine use).
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;
    friend class Application;

    template <class T>
    void CollectComponents(std::vector<T*>& found, bool includeInactive, bool selfOnly) const {
        if (_pendingDestroy || (!selfOnly && !includeInactive && !_activeInHierarchy)) {
            return;
        }
        for (const auto& component : _components) {
            if (component->_pendingDestroy) {
                continue;
            }
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
        if (selfOnly) {
            return;
        }
        for (const auto& child : _children) {
            child->CollectComponents(found, includeInactive, false);
        }
    }

    void OnBehaviourAdded(Behaviour& behaviour);
    void PropagateActivity(bool parentActive);
    void MarkPendingDestroy();
    void TouchHierarchy();
    std::unique_ptr<GameObject> DetachFromParent();
    void AttachTo(GameObject* parent, std::unique_ptr<GameObject> self, Scene* rootScene);

    std::string _name;
    Transform _transform{*this};
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _pendingDestroy = false;
    GameObject* _parent = nullptr;
    Scene* _rootScene = nullptr;
    std::uint64_t _hierarchyVersion = 0;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

} // namespace engine
