#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// Whose choice selects a non-player character's variant and hair: nobody, the hero, another
// character (named by the entry's referenceId) or the character itself.
enum class NpcReferenceTypeEnum { None = 0, Hero = 1, OtherNpc = 2, Self = 3 };

// The names content may use for NpcReferenceTypeEnum values.
constexpr std::array<EnumName<NpcReferenceTypeEnum>, 4> EnumNames(NpcReferenceTypeEnum) {
    return {{
        {NpcReferenceTypeEnum::None, "None"},
        {NpcReferenceTypeEnum::Hero, "Hero"},
        {NpcReferenceTypeEnum::OtherNpc, "OtherNpc"},
        {NpcReferenceTypeEnum::Self, "Self"},
    }};
}

} // namespace varmo
