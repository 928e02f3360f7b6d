#pragma once

namespace varmo {

// The settings toggles, by the position through which a toggle names its stored key
// (PlayerPrefsHandler::SettingKey).
enum class SettingName {
    AnimationText = 0,
    AnimationUI = 1,
    AnimationCharacters = 2,
    AnimationBackground = 3,
    Notifications = 4,
    Vibrations = 5,
    Confidentiality = 6,
};

} // namespace varmo
