#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// Whose look a customization step opens the editor on: the heroine's section look, a story event's
// costume pieces, or the customisable non-player character.
enum class CustomizationNodeType { Player = 0, Event = 1, Npc = 2 };

// The names content may use for CustomizationNodeType values.
constexpr std::array<EnumName<CustomizationNodeType>, 3> EnumNames(CustomizationNodeType) {
    return {{
        {CustomizationNodeType::Player, "Player"},
        {CustomizationNodeType::Event, "Event"},
        {CustomizationNodeType::Npc, "Npc"},
    }};
}

} // namespace varmo
