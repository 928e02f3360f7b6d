#pragma once

#include "game/stage/CategoryType.h"
#include "game/story/customization/ItemToCustomizationCardDto.h"

#include <string>
#include <vector>

namespace varmo {

// One tab of the look editor: its cards in display order.
struct CustomizationCategory {
    std::vector<ItemToCustomizationCardDto> cards;
    std::string categoryName;
    CategoryType categoryId = CategoryType::NoHairBack;
};

} // namespace varmo
