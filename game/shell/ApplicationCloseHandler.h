#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace engine {
class GameObject;
}

namespace varmo {

// Tells the scene's back-key router which button the back key presses while this panel or pop-up is
// shown: its own back or close button when it opens, and the button that takes over when it closes (none
// sends the app to the background). A panel marked isDisable makes the back key do nothing while it is
// shown.
class ApplicationCloseHandler : public engine::Behaviour {
public:
    // The button the back key presses from now on (null: none).
    static engine::Event<engine::GameObject*> openPanelAction;
    // The back key does nothing until the next openPanelAction.
    static engine::Event<> disableButton;

    ApplicationCloseHandler(engine::GameObject& owner, engine::GameObject* onEnableButton,
                            engine::GameObject* onDisableButton, bool isDisable = false);

    engine::Ref<engine::GameObject> onEnableButton;
    engine::Ref<engine::GameObject> onDisableButton;

    bool isDisable() const { return _isDisable; }
    void SetIsDisable(bool isDisable) { _isDisable = isDisable; }

    void OnEnable() override;
    void OnDisable() override;

    // Drops every handler of the static events, so that a test starts from a clean game.
    static void ResetEvents();

private:
    bool _isDisable;
};

} // namespace varmo
