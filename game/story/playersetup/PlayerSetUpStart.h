#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace varmo {

// The panel that greets the reader at the main character's first set-up. Its button leads to the name
// entry, or, when the set-up hides the name, stores the book's default name and opens the onboarding look
// editor straight away.
class PlayerSetUpStart : public engine::Behaviour {
public:
    struct Fields {
        engine::Ref<engine::GameObject> _greetingsPanel;
        engine::Ref<engine::GameObject> _entryNamePanel;
        // A notice shown with the name entry in the Russian interface only.
        engine::Ref<engine::GameObject> _entryNameRusNotification;
        // Opens the onboarding look editor.
        std::function<void()> _customization;
        engine::Ref<engine::Button> _nextButton;
    };

    PlayerSetUpStart(engine::GameObject& owner, Fields fields);

    // Shows the panel with the greeting.
    void StartSetUp(bool hideName);
    // Bound to the greeting's button.
    engine::Task<> ToEnterName();

private:
    Fields _fields;
    bool hideName = false;
};

} // namespace varmo
