/*
 * Locks or unlocks one button from two sides: a stored key decides at onboarding, and the first
 * change to the accessory tab unlocks it.
 */
#include "game/story/customization/CustomizationPlayButton.h"

#include "engine/ui/Button.h"
#include "game/datasets/PlayerPrefsHandler.h"

#include <utility>

namespace varmo {

CustomizationPlayButton::CustomizationPlayButton(engine::GameObject& owner,
                                                 engine::Ref<engine::Button> button)
    : Behaviour(owner), _button(std::move(button)) {}

void CustomizationPlayButton::SetOnboarding() {
    if (engine::Button* button = _button.Get()) {
        button->SetInteractable(PlayerPrefsHandler::Store().HasKey(PlayerPrefsHandler::TUTORIAL_INT));
    }
}

void CustomizationPlayButton::ChangeCategory(CategoryType categoryType) {
    if (_accessoryOpened || categoryType != CategoryType::Accessory) {
        return;
    }
    // SetOnboarding has to run before this point: the flag is never cleared, so a later lock would
    // not be lifted by ChangeCategory.
    _accessoryOpened = true;
    if (engine::Button* button = _button.Get()) {
        button->SetInteractable(true);
    }
}

} // namespace varmo
