/*
 * Turns clicks on a button into haptic impulses. Awake subscribes to the click, and Vibrate checks
 * the setting and the device each time before it picks the impulse.
 */
#include "game/shell/VibrateButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/shell/DeviceServices.h"
#include "platform/device/Vibrator.h"

namespace varmo {

VibrateButton::VibrateButton(engine::GameObject& owner, VibrateType type)
    : engine::Behaviour(owner), _type(type) {}

VibrateButton& VibrateButton::AddTo(engine::Button& button, VibrateType type) {
    return button.gameObject().AddComponent<VibrateButton>(type);
}

void VibrateButton::Awake() {
    engine::Button* button = gameObject().GetComponent<engine::Button>();
    // Without a button on the same object nothing is subscribed, though Vibrate can still be
    // called directly.
    if (!button) {
        engine::Log::Warning("varmo - " + gameObject().name() + " vibrates on no button: it has none");
        return;
    }
    button->onClick().Subscribe(*this, [this] { Vibrate(); });
}

void VibrateButton::Vibrate() {
    // A setting that was never stored counts as 1, so vibration is on by default. It is read at
    // each click, so a change applies from the next one.
    if (PlayerPrefsHandler::Store().GetInt(PlayerPrefsHandler::VIBRATION_INT, 1) == 0) {
        return;
    }
    platform::Vibrator* vibrator = DeviceServices::Vibrator();
    if (!vibrator) {
        return;
    }
    switch (_type) {
    case VibrateType::Light:
    case VibrateType::Heavy:
        vibrator->PlayHaptic(platform::HapticImpulse::Light);
        break;
    case VibrateType::Medium:
        vibrator->PlayHaptic(platform::HapticImpulse::Medium);
        break;
    }
}

} // namespace varmo
