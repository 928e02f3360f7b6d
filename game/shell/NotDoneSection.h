#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace varmo {

// Stands for a section that is not available yet: tapping it shows the "coming soon" message.
class NotDoneSection : public engine::Behaviour {
public:
    using engine::Behaviour::Behaviour;

    void ShowNotification();
};

} // namespace varmo
