#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace varmo {

// Makes its button give a short haptic impulse on every click, unless the reader turned vibration off in
// the settings. Heavy buttons give the light impulse, as the light one is all most phones make pleasant.
class VibrateButton : public engine::Behaviour {
public:
    enum class VibrateType { Light = 0, Medium = 1, Heavy = 2 };

    VibrateButton(engine::GameObject& owner, VibrateType type);

    // Adds the component to the button's object.
    static VibrateButton& AddTo(engine::Button& button, VibrateType type);

    void Vibrate();
    VibrateType type() const { return _type; }

    // Hooks Vibrate to the click of the button on the same object.
    void Awake() override;

private:
    VibrateType _type;
};

} // namespace varmo
