/*
 * Runs a series of either-or picks. Within a stage, NextSlide shows the left option, then the
 * right one, then the choice buttons, with counter as the step. NextFavorite stores the pick,
 * resets counter, moves favoriteIndex to the next stage and opens its first slide itself. After
 * the last stage it passes all picks to the final panel, and both methods then do nothing.
 */
#include "game/onboarding/ChooseFavoritePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/GameObjectExtensions.h"
#include "game/onboarding/FinalChoosingPanel.h"

#include <string>

namespace varmo {

namespace {

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) {
        label->SetText(std::move(text));
    }
}

} // namespace

ChooseFavoritePanel::ChooseFavoritePanel(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

void ChooseFavoritePanel::NextSlide() {
    // After the last pick the final choice has the screen; nothing is left to tell.
    if (favoriteIndex >= StageCount) {
        return;
    }
    // Each stage owns two neighbouring texts, left then right: stage 1 uses entries 2 and 3. The
    // button texts have one entry per stage instead.
    const std::size_t left = static_cast<std::size_t>(favoriteIndex) * 2;
    const std::size_t right = left + 1;
    switch (counter) {
    case 0:
        SetText(_fields.leftHeader, DataConvertExtentions::Translate(_fields.headerTexts[left]));
        SetText(_fields.leftDescription, DataConvertExtentions::Translate(_fields.descriptionTexts[left]));
        SetText(_fields.leftButton,
                "<sprite=1> " + DataConvertExtentions::Translate(_fields.chooseTexts[left]));
        GameObjectExtensions::SetActive(_fields.leftFrame, true);
        break;
    case 1:
        GameObjectExtensions::SetActive(_fields.leftFrame, false);
        SetText(_fields.rightHeader, DataConvertExtentions::Translate(_fields.headerTexts[right]));
        SetText(_fields.rightDescription, DataConvertExtentions::Translate(_fields.descriptionTexts[right]));
        SetText(_fields.rightButton,
                DataConvertExtentions::Translate(_fields.chooseTexts[right]) + " <sprite=0>");
        GameObjectExtensions::SetActive(_fields.rightFrame, true);
        break;
    case 2:
        GameObjectExtensions::SetActive(_fields.rightFrame, false);
        SetText(_fields.button, DataConvertExtentions::Translate(
                                    _fields.buttonTexts[static_cast<std::size_t>(favoriteIndex)]));
        GameObjectExtensions::SetActive(_fields.buttonsFrame, true);
        break;
    // Once the buttons are up counter is 3, so further calls change nothing until a pick resets
    // it.
    default:
        return;
    }
    ++counter;
}

void ChooseFavoritePanel::NextFavorite(bool left) {
    // Every stage has had its pick.
    if (favoriteIndex >= StageCount) {
        return;
    }
    counter = 0;
    const std::size_t stage = static_cast<std::size_t>(favoriteIndex);
    choose[stage] = left;
    // Looked up with the old stage, before favoriteIndex moves on: a right pick in stage 0 reads
    // entry 1.
    const std::string favorite =
        DataConvertExtentions::Translate(_fields.chooseTexts[stage * 2 + (left ? 0 : 1)]);
    ++favoriteIndex;
    // The index is already raised, so the event numbers stages from 1.
    NetworkManager::NM()->SendAnalyticEvent(AnalyticEventType::OnboardFavoriteChoose,
                                            {std::to_string(favoriteIndex), favorite});
    // The check keeps the sprite index in range after the last pick, when no next stage exists.
    if (favoriteIndex < StageCount && _fields.background) {
        _fields.background->SetSprite(_fields.sprites[static_cast<std::size_t>(favoriteIndex)]);
    }
    GameObjectExtensions::SetActive(_fields.buttonsFrame, false);
    if (favoriteIndex == StageCount) {
        if (_fields.finalPanel) {
            _fields.finalPanel->SetData(choose);
        }
        return;
    }
    NextSlide();
}

} // namespace varmo
