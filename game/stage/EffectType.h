#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The colour of a stage fade: which full-screen panel covers the screen while the fade runs.
enum class EffectType { Blackout = 0, Whiteout = 1 };

// The names content may use for EffectType values.
constexpr std::array<EnumName<EffectType>, 2> EnumNames(EffectType) {
    return {{
        {EffectType::Blackout, "Blackout"},
        {EffectType::Whiteout, "Whiteout"},
    }};
}

} // namespace varmo
