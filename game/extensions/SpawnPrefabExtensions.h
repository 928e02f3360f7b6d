#pragma once

#include "engine/core/GameObject.h"

#include <stdexcept>
#include <string>

namespace varmo {

// Creates interface elements from templates (answer buttons, story cards, shop lines). A template's root is
// built for its own space; placing the copy at the origin with scale 1 under its parent makes it take the
// parent's layout instead of the template's.
class SpawnPrefabExtensions {
public:
    // Spawns the template under parent with its world position at the origin, no rotation and a local scale
    // of 1 on all three axes. Throws std::out_of_range for a template name that is not registered.
    static engine::GameObject& SpawnUIPrefab(const std::string& templateName, engine::GameObject& parent);

    // The same, returning the component of kind T on the new copy's root; throws std::logic_error (after the
    // copy is made and destroyed again) when the template's root has none.
    template <class T> static T& SpawnUIPrefab(const std::string& templateName, engine::GameObject& parent) {
        engine::GameObject& copy = SpawnUIPrefab(templateName, parent);
        if (T* component = copy.GetComponent<T>()) {
            return *component;
        }
        engine::GameObject::Destroy(copy);
        throw std::logic_error("the template " + templateName + " has no component of the asked kind");
    }
};

} // namespace varmo
