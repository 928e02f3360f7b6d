#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The kind of one opening of the look editor; it decides the tabs, the rig and which entries become cards.
enum class CustomizationType { Onboarding = 0, Casual = 1, Mandatory = 2, Npc = 3, Event = 4 };

constexpr std::array<EnumName<CustomizationType>, 5> EnumNames(CustomizationType) {
    return {{
        {CustomizationType::Onboarding, "Onboarding"},
        {CustomizationType::Casual, "Casual"},
        {CustomizationType::Mandatory, "Mandatory"},
        {CustomizationType::Npc, "Npc"},
        {CustomizationType::Event, "Event"},
    }};
}

} // namespace varmo
