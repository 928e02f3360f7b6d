#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/stage/CategoryType.h"

namespace engine {
class Button;
}

namespace varmo {

// The look editor's play (done) button. At the first set-up of a new reader it stays locked until the
// reader has looked through to the accessories tab, so every tab is seen once.
class CustomizationPlayButton : public engine::Behaviour {
public:
    CustomizationPlayButton(engine::GameObject& owner, engine::Ref<engine::Button> button);

    // Called by the set-up node: locked unless the reader has finished a set-up before ("tutorial").
    void SetOnboarding();
    // Called on every tab change: the first opening of the accessories tab unlocks the button.
    void ChangeCategory(CategoryType categoryType);

private:
    engine::Ref<engine::Button> _button;
    bool _accessoryOpened = false;
};

} // namespace varmo
