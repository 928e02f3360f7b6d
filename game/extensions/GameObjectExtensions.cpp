/*
 * Resolves the handle on each call and forwards the flag only when it yields an object.
 */
#include "game/extensions/GameObjectExtensions.h"

#include "engine/core/GameObject.h"

namespace varmo {

void GameObjectExtensions::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}

} // namespace varmo
