#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The kind of look item a wardrobe or event-item step is about.
enum class ItemCategoryEnum { Dresses = 0, Hair = 1, Accessories = 2 };

// The names content may use for ItemCategoryEnum values.
constexpr std::array<EnumName<ItemCategoryEnum>, 3> EnumNames(ItemCategoryEnum) {
    return {{
        {ItemCategoryEnum::Dresses, "Dresses"},
        {ItemCategoryEnum::Hair, "Hair"},
        {ItemCategoryEnum::Accessories, "Accessories"},
    }};
}

} // namespace varmo
