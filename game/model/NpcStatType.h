#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The kind of relation stat a non-player character has, if any.
enum class NpcStatType { None = 0, Friend = 1, Lover = 2 };

// The names content may use for NpcStatType values.
constexpr std::array<EnumName<NpcStatType>, 3> EnumNames(NpcStatType) {
    return {{
        {NpcStatType::None, "None"},
        {NpcStatType::Friend, "Friend"},
        {NpcStatType::Lover, "Lover"},
    }};
}

} // namespace varmo
