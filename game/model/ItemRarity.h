#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The grade of a look item; its number is the position in a crystal price list.
enum class ItemRarity { Easy = 0, Unusual = 1, Rare = 2, Special = 3, Legendary = 4 };

// The names content may use for ItemRarity values.
constexpr std::array<EnumName<ItemRarity>, 5> EnumNames(ItemRarity) {
    return {{
        {ItemRarity::Easy, "Easy"},
        {ItemRarity::Unusual, "Unusual"},
        {ItemRarity::Rare, "Rare"},
        {ItemRarity::Special, "Special"},
        {ItemRarity::Legendary, "Legendary"},
    }};
}

} // namespace varmo
