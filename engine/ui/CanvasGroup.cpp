/*
 * Holds a group's settings and has the controls below refresh when interactability changes.
 * Opacity needs no such push, because the canvas reads it each time it computes its states.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::SetInteractable(bool interactable) {
    if (interactable != _interactable) {
        _interactable = interactable;
        RefreshControls();
    }
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* current = &object; current; current = current->Parent()) {
        for (const auto& component : current->Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            // Disabled groups and those about to be destroyed do not count; a single remaining
            // non-interactable group decides the answer.
            if (group && !group->IsPendingDestroy() && group->isActiveAndEnabled() && !group->_interactable) {
                return false;
            }
        }
    }
    return true;
}

void CanvasGroup::RefreshControls() {
    for (Selectable* control : gameObject().GetComponentsInChildren<Selectable>()) {
        control->RefreshState();
    }
}

} // namespace engine
