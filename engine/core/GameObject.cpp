/*
 * Keeps the scene tree consistent while objects are created, moved, toggled and marked for
 * destruction. One unique_ptr owns each object, held in its parent's child list or a scene's root
 * list; moving an object moves that pointer, so its address stays the same. Activity flows down
 * through PropagateActivity, which wakes, enables and disables behaviours on the way, while
 * version bumps flow up through TouchHierarchy. Destruction is only marked here, then queued with
 * the application.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

GameObject::GameObject(ConstructionKey, std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(ConstructionKey(), std::move(name));
    GameObject& created = *object;
    Scene* scene = parent ? nullptr : &Application::Current().Scenes().ActiveScene();
    // The new object has no components yet, so this runs no callbacks; behaviours added later wake
    // through OnBehaviourAdded.
    created.AttachTo(parent, std::move(object), scene);
    return created;
}

void GameObject::Destroy(GameObject& object) {
    if (object._pendingDestroy) {
        return;
    }
    // Marks the whole subtree, so a later Destroy on a descendant returns early and is not queued
    // again.
    object.MarkPendingDestroy();
    Application::Current().QueueDestroy(object);
}

void GameObject::Destroy(Component& component) {
    if (component._pendingDestroy) {
        return;
    }
    component._pendingDestroy = true;
    Application::Current().QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    if (object._parent) {
        throw std::logic_error("only a root object can survive scene loads: " + object._name);
    }
    Scene& persistent = Application::Current().Scenes().PersistentScene();
    if (object._rootScene == &persistent) {
        return;
    }
    // Moves the pointer without AttachTo, so activity is not recomputed and no callback runs.
    std::unique_ptr<GameObject> owned = object.DetachFromParent();
    persistent._roots.push_back(std::move(owned));
    object._rootScene = &persistent;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    TouchHierarchy();
    // A root has no parent to ask and counts as being under an active one.
    PropagateActivity(_parent ? _parent->_activeInHierarchy : true);
}

// Stops where the effective state does not change. If a parent turns on but a child's own flag is
// off, the child stays false and nothing below it is visited.
void GameObject::PropagateActivity(bool parentActive) {
    bool nowActive = parentActive && _activeSelf;
    if (nowActive == _activeInHierarchy) {
        return;
    }
    // Stored before any callback runs, so a SetActive made from a callback compares against the
    // new state.
    _activeInHierarchy = nowActive;
    // Indexes, not iterators: callbacks may add components and children.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(_components[i].get());
        if (!behaviour || behaviour->_pendingDestroy) {
            continue;
        }
        if (nowActive) {
            behaviour->WakeIfNeeded();
            // Checked again after waking, because Awake may have disabled the behaviour,
            // deactivated the object or destroyed either.
            if (behaviour->_enabled && _activeInHierarchy && !behaviour->_pendingDestroy) {
                behaviour->EnterEnabled();
            }
        } else {
            behaviour->LeaveEnabled();
        }
        if (_activeInHierarchy != nowActive) {
            return; // a callback flipped this object again; that call has propagated the newer state
        }
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        // Passes the member rather than nowActive: if one child's callback toggles this object,
        // the remaining children follow the latest state.
        _children[i]->PropagateActivity(_activeInHierarchy);
    }
}

// On an inactive object the behaviour stays asleep until PropagateActivity turns the object on.
void GameObject::OnBehaviourAdded(Behaviour& behaviour) {
    TouchHierarchy();
    if (!_activeInHierarchy) {
        return;
    }
    behaviour.WakeIfNeeded();
    if (behaviour._enabled && _activeInHierarchy && !behaviour._pendingDestroy) {
        behaviour.EnterEnabled();
    }
}

void GameObject::MarkPendingDestroy() {
    _pendingDestroy = true;
    for (auto& child : _children) {
        child->MarkPendingDestroy();
    }
}

// Walks up to the root, so comparing one object's version also detects changes deep below it.
void GameObject::TouchHierarchy() {
    for (GameObject* object = this; object; object = object->_parent) {
        ++object->_hierarchyVersion;
    }
}

// Only a root stores its scene, so a child has to climb to find it.
Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->_parent) {
        root = root->_parent;
    }
    return root->_rootScene;
}

// The object must be attached. The returned pointer is its only owner, so dropping it destroys the
// object and its subtree.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& siblings = _parent ? _parent->_children : _rootScene->_roots;
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [this](const auto& item) { return item.get() == this; });
    std::unique_ptr<GameObject> owned = std::move(*found);
    siblings.erase(found);
    if (_parent) {
        _parent->TouchHierarchy();
    }
    _parent = nullptr;
    _rootScene = nullptr;
    return owned;
}

void GameObject::AttachTo(GameObject* parent, std::unique_ptr<GameObject> self, Scene* rootScene) {
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(self));
        parent->TouchHierarchy();
    } else {
        _rootScene = rootScene;
        rootScene->_roots.push_back(std::move(self));
    }
    // Joining a parent that is being destroyed passes the mark on, so lookups skip the newcomer
    // too.
    if (parent && parent->_pendingDestroy) {
        MarkPendingDestroy();
    }
    // Comes last because it can run callbacks, which must find the object already linked into the
    // tree.
    PropagateActivity(parent ? parent->_activeInHierarchy : true);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == _parent && (parent || _rootScene)) {
        return;
    }
    // Starts at the new parent itself, so parenting an object to itself is refused as well. A
    // cycle would cut the subtree off from every scene.
    for (GameObject* ancestor = parent; ancestor; ancestor = ancestor->_parent) {
        if (ancestor == this) {
            throw std::invalid_argument("an object cannot become a child of its own descendant: " + _name);
        }
    }
    // Position and scene are read while the old ancestors are still linked; once detached, scene()
    // would return null.
    Vector3 worldPosition = _transform.Position();
    Scene* ownScene = scene();
    std::unique_ptr<GameObject> owned = DetachFromParent();
    AttachTo(parent, std::move(owned), parent ? nullptr : ownScene);
    // Callbacks triggered by the move have already run by now, before the position is restored.
    if (keepWorldPosition) {
        _transform.SetPosition(worldPosition);
    }
}

int GameObject::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _rootScene->_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : _rootScene->_roots;
    int current = SiblingIndex();
    // Out-of-range indexes go to the nearest end: with three siblings, 5 becomes 2 and -1 becomes
    // 0.
    int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (current == target) {
        return;
    }
    std::unique_ptr<GameObject> owned = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    // The target counts positions after removal. Moving A to 2 in A, B, C leaves B, C, then gives
    // B, C, A.
    siblings.insert(siblings.begin() + target, std::move(owned));
    TouchHierarchy();
}

void GameObject::SetAsLastSibling() {
    const auto& siblings = _parent ? _parent->_children : _rootScene->_roots;
    SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

// Takes the first live child with a matching name at each level and never backtracks to a later
// one of the same name. An empty path returns this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (!child->_pendingDestroy && child->_name == segment) {
                next = child.get();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<GameObject*>(current);
}

} // namespace engine
