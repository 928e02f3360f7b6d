#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// Where a reader is with one achievement; it only moves forward: reached (Unlocked), then claimed (Received).
enum class AchievementState { Locked = 0, Unlocked = 1, Received = 2 };

// The names content may use for AchievementState values.
constexpr std::array<EnumName<AchievementState>, 3> EnumNames(AchievementState) {
    return {{
        {AchievementState::Locked, "Locked"},
        {AchievementState::Unlocked, "Unlocked"},
        {AchievementState::Received, "Received"},
    }};
}

} // namespace varmo
