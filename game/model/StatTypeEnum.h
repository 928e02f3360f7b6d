#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// Which per-book stat list a stat option points into: "mcStats", "npcStats" or "cnpcStats".
enum class StatTypeEnum { Hero = 0, Npc = 1, Cnpc = 2 };

// The names content may use for StatTypeEnum values.
constexpr std::array<EnumName<StatTypeEnum>, 3> EnumNames(StatTypeEnum) {
    return {{
        {StatTypeEnum::Hero, "Hero"},
        {StatTypeEnum::Npc, "Npc"},
        {StatTypeEnum::Cnpc, "Cnpc"},
    }};
}

} // namespace varmo
