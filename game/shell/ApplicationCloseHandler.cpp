/*
 * Announces through two static events which button the back key should press as its object is
 * enabled or disabled. ApplicationClose listens to both.
 */
#include "game/shell/ApplicationCloseHandler.h"

#include "engine/core/GameObject.h"

namespace varmo {

engine::Event<engine::GameObject*> ApplicationCloseHandler::openPanelAction;
engine::Event<> ApplicationCloseHandler::disableButton;

ApplicationCloseHandler::ApplicationCloseHandler(engine::GameObject& owner,
                                                 engine::GameObject* onEnableButton,
                                                 engine::GameObject* onDisableButton, bool isDisable)
    : engine::Behaviour(owner), onEnableButton(onEnableButton), onDisableButton(onDisableButton),
      _isDisable(isDisable) {}

void ApplicationCloseHandler::OnEnable() {
    if (_isDisable) {
        disableButton.Raise();
    } else {
        openPanelAction.Raise(onEnableButton.Get());
    }
}

void ApplicationCloseHandler::OnDisable() {
    // Raised even when _isDisable is set, so hiding a panel that blocked the back key makes the
    // key work again.
    openPanelAction.Raise(onDisableButton.Get());
}

// The events are static and outlive a scene; clearing them also drops listeners that still exist.
void ApplicationCloseHandler::ResetEvents() {
    openPanelAction.Clear();
    disableButton.Clear();
}

} // namespace varmo
