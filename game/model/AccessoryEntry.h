#pragma once

#include "game/model/CosmeticEntry.h"
#include "game/model/SortingOrderEnum.h"

#include <string>

namespace varmo {

class ContentNode;

// An accessory look item with its shop picture and drawing layer; pictures are content keys.
struct AccessoryEntry : CosmeticEntry {
    std::string sprite;     // sprite key
    std::string shopSprite; // sprite key
    SortingOrderEnum sortingOrder = SortingOrderEnum::BackLayer;
    std::string type;
};

// JSON form: an object with the members of CosmeticEntry and "sprite", "shopSprite", "sortingOrder", "type".
void ReadContent(const ContentNode& node, AccessoryEntry& target);

} // namespace varmo
