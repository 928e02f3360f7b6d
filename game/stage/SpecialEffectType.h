#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The stage's special effects: a red bleed (only the transparent one shows), a screen shake with a vibration,
// and a plain vibration.
enum class SpecialEffectType {
    BleedBorder = 0,
    BleedTransparent = 1,
    BleedOverlay = 2,
    ScreenShake = 3,
    Vibrate = 4
};

// The names content may use for SpecialEffectType values.
constexpr std::array<EnumName<SpecialEffectType>, 5> EnumNames(SpecialEffectType) {
    return {{
        {SpecialEffectType::BleedBorder, "BleedBorder"},
        {SpecialEffectType::BleedTransparent, "BleedTransparent"},
        {SpecialEffectType::BleedOverlay, "BleedOverlay"},
        {SpecialEffectType::ScreenShake, "ScreenShake"},
        {SpecialEffectType::Vibrate, "Vibrate"},
    }};
}

} // namespace varmo
