/*
 * Turns a tap into the opening of the casual look editor once three checks have passed in order:
 * both story flags must allow it, no event costume may be set, and the editor must exist and be
 * closed. Only the costume check tells the reader why nothing opened.
 */
#include "game/story/customization/CustomizationNavBarButton.h"

#include "engine/core/GameObject.h"
#include "game/backend/NetworkManager.h"
#include "game/model/NotificationType.h"
#include "game/story/NodeParser.h"
#include "game/story/customization/CustomizationController.h"

#include <utility>

namespace varmo {

CustomizationNavBarButton::CustomizationNavBarButton(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

void CustomizationNavBarButton::OnClick() {
    if (!NodeParser::customizationAllowedAnimation || !NodeParser::customizationAllowedText) {
        return;
    }
    if (NodeParser::eventDresses) {
        NetworkManager::NM()->SpawnNotification(NotificationType::CostumeBlocked);
        return;
    }
    CustomizationController* editor = _fields._customization.Get();
    // A tap while an editor is already open (the story's own, or a double tap) leaves it alone.
    if (!editor || editor->GetState() != CustomizationController::State::Closed) {
        return;
    }
    // Hidden only after the last check, so a tap that opens nothing leaves the game UI showing.
    if (engine::GameObject* ui = _fields._gameUI.Get()) {
        ui->SetActive(false);
    }
    editor->CasualCustomization();
}

} // namespace varmo
