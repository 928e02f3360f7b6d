/*
 * Routes pointer taps and scripted clicks through one interactability check.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (IsInteractable()) {
        _onClick.Raise();
    }
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

} // namespace engine
