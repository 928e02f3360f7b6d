#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace varmo {

class CustomizationController;

// The chapter navigation bar's look button: opens the casual look editor between lines. It waits while a
// line is typed or an animation runs, and while the heroine wears an event costume it only says so (the
// facade's snack bar).
class CustomizationNavBarButton : public engine::Behaviour {
public:
    struct Fields {
        engine::Ref<CustomizationController> _customization;
        engine::Ref<engine::GameObject> _gameUI;
    };

    CustomizationNavBarButton(engine::GameObject& owner, Fields fields);

    // Bound to the button.
    void OnClick();

private:
    Fields _fields;
};

} // namespace varmo
