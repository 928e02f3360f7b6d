#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// Whose choice picks the sprite of an art layer: none (sprite 0), the main character's skin, or a
// customisable character's variant or hair.
enum class ArtVariantType { None = 0, Player = 1, Npc = 2, NpcHair = 3 };

// The names content may use for ArtVariantType values.
constexpr std::array<EnumName<ArtVariantType>, 4> EnumNames(ArtVariantType) {
    return {{
        {ArtVariantType::None, "None"},
        {ArtVariantType::Player, "Player"},
        {ArtVariantType::Npc, "Npc"},
        {ArtVariantType::NpcHair, "NpcHair"},
    }};
}

} // namespace varmo
