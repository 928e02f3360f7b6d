/*
 * Turns the back key into a click on the button registered last, or into a move to the background.
 * Events from ApplicationCloseHandler set the button and the disabled flag, and Update reads both
 * when the key is pressed.
 */
#include "game/shell/ApplicationClose.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/HandlerDispatch.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerEventData.h"
#include "game/shell/ApplicationCloseHandler.h"
#include "game/shell/DeviceServices.h"
#include "platform/device/SystemShell.h"

namespace varmo {

// The callbacks capture this. The scoped subscriptions are declared after the state they change,
// so they are destroyed before it.
ApplicationClose::ApplicationClose(engine::GameObject& owner)
    : engine::Behaviour(owner), _openPanel(ApplicationCloseHandler::openPanelAction.SubscribeScoped(
                                    [this](engine::GameObject* button) { OpenPanel(button); })),
      _disable(ApplicationCloseHandler::disableButton.SubscribeScoped([this] { DisableButton(); })) {}

ApplicationClose& ApplicationClose::Create(engine::GameObject& parent) {
    return engine::GameObject::Create("ApplicationClose", &parent).AddComponent<ApplicationClose>();
}

void ApplicationClose::OpenPanel(engine::GameObject* button) {
    // A null button is accepted and means that the next press sends the app to the background.
    _button = button;
    _isDisable = false;
}

void ApplicationClose::DisableButton() {
    // The button is kept, but the flag blocks it until OpenPanel clears the flag.
    _isDisable = true;
}

void ApplicationClose::Update() {
    if (_isDisable || !engine::Application::Current().GetInput().BackPressedThisFrame()) {
        return;
    }
    // An empty Ref, whether nothing was registered or the button is gone, falls through to the
    // background step.
    if (engine::GameObject* button = _button.Get()) {
        engine::PointerEventData eventData;
        eventData.pointerPress = button;
        eventData.rawPointerPress = button;
        eventData.eligibleForClick = true;
        engine::HandlerDispatch::Send<engine::PointerClickHandler>(
            *button,
            [&eventData](engine::PointerClickHandler& handler) { handler.OnPointerClick(eventData); });
        return;
    }
    if (platform::SystemShell* shell = DeviceServices::Shell()) {
        shell->MoveToBackground();
    } else {
        engine::Log::Warning("varmo - the back key found no system shell to send the app to the background");
    }
}

} // namespace varmo
