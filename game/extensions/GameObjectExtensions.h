#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace varmo {

// Small operations on objects that a scene builder wired as checked handles.
class GameObjectExtensions {
public:
    // Shows or hides the object; nothing when the handle is empty or the object gone.
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
};

} // namespace varmo
