/*
 * Switches and places the parts of the hair colour picker in answer to tab and hairstyle changes.
 * OnCategoryChanged decides whether the picker and the hint show, InitHairColorIndicator tints the
 * dots for a new set of colours, and ChangeHairColorSelector only moves the selector. The
 * references are tested where they are dereferenced here, so a picker with some parts unset still
 * updates the rest.
 */
#include "game/story/customization/HairColorViewIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualList.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/GameObjectExtensions.h"
#include "game/shell/LayoutGroopUpdater.h"
#include "platform/settings/SettingsStore.h"

namespace varmo {
HairColorViewIndicator::HairColorViewIndicator(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

// The dots are not switched here; InitHairColorIndicator does that one by one.
void HairColorViewIndicator::ShowPicker(bool shown) {
    GameObjectExtensions::SetActive(_fields.leftButton, shown);
    GameObjectExtensions::SetActive(_fields.rightButton, shown);
    GameObjectExtensions::SetActive(_fields.imageHairColor, shown);
    if (engine::Image* selector = _fields.selectorHairColor.Get()) {
        selector->gameObject().SetActive(shown);
    }
}

void HairColorViewIndicator::OnCategoryChanged(bool isHair, int hairColorCount) {
    // On the hair tab only a count of exactly 1 hides the picker; a count of 0 still shows it.
    ShowPicker(isHair && hairColorCount != 1);
    if (isHair) {
        Onboarding();
    } else {
        // The hint is about the hair arrows; left on another tab it would only cover its first cards.
        GameObjectExtensions::SetActive(_fields.onboardingPanel, false);
    }
}

void HairColorViewIndicator::InitHairColorIndicator(const std::vector<HairColorVariant>& hairColors) {
    ShowPicker(hairColors.size() != 1);
    for (std::size_t dot = 0; dot < _fields.hairColorIndicators.size(); ++dot) {
        engine::Image* image = _fields.hairColorIndicators[dot].Get();
        if (!image) {
            continue;
        }
        // With 3 colours and 5 dots, dots 0 to 2 are tinted and 3 and 4 are hidden.
        const bool used = dot < hairColors.size();
        image->gameObject().SetActive(used);
        if (used) {
            image->SetColor(hairColors[dot].color);
        }
    }
    if (LayoutGroopUpdater* layout = _fields.layoutGroupUpdater.Get()) {
        layout->UpdateLayoutGroup();
    }
}

void HairColorViewIndicator::ChangeHairColorSelector(int hairColorIndex) {
    engine::Image* selector = _fields.selectorHairColor.Get();
    if (!selector) {
        return;
    }
    engine::RectTransform& rect = selector->rectTransform();
    // Index 2 lands at 24 * 2 + 39 = 87; the height is kept.
    rect.SetAnchoredPosition(
        {SelectorStep * static_cast<float>(hairColorIndex) + SelectorStart, rect.anchoredPosition().y});
}

void HairColorViewIndicator::Onboarding() {
    if (once || PlayerPrefsHandler::Store().HasKey(PlayerPrefsHandler::TUTORIAL_INT)) {
        return;
    }
    once = true;
    GameObjectExtensions::SetActive(_fields.onboardingPanel, true);
    if (engine::VirtualList* cards = _fields.customizationScrollView.Get()) {
        cards->ScrollToTop();
    }
}

} // namespace varmo
