#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// A look slot of the main character that a story branch can ask about.
enum class AppearanceItemType { Hair = 0, Dress = 1, EventDress = 2, Accessory = 3 };

// The names content may use for AppearanceItemType values.
constexpr std::array<EnumName<AppearanceItemType>, 4> EnumNames(AppearanceItemType) {
    return {{
        {AppearanceItemType::Hair, "Hair"},
        {AppearanceItemType::Dress, "Dress"},
        {AppearanceItemType::EventDress, "EventDress"},
        {AppearanceItemType::Accessory, "Accessory"},
    }};
}

} // namespace varmo
