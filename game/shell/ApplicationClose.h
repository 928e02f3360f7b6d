#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace engine {
class GameObject;
}

namespace varmo {

// The back key of a scene (one per scene): it presses the button that the panel shown last registered
// through ApplicationCloseHandler, as if the reader tapped it; with none registered it sends the app to the
// background without closing it. A panel that disables the back key makes it do nothing until another panel
// registers a button.
class ApplicationClose : public engine::Behaviour {
public:
    explicit ApplicationClose(engine::GameObject& owner);

    // Puts the scene's back-key router on an object of its own under the parent; make it before the
    // scene's panels, so that it hears the first of them.
    static ApplicationClose& Create(engine::GameObject& parent);

    void OpenPanel(engine::GameObject* button);
    void DisableButton();

    engine::GameObject* button() const { return _button.Get(); }
    bool isDisable() const { return _isDisable; }

    void Update() override;

private:
    engine::Ref<engine::GameObject> _button;
    bool _isDisable = false;
    engine::Event<engine::GameObject*>::ScopedSubscription _openPanel;
    engine::Event<>::ScopedSubscription _disable;
};

} // namespace varmo
