#pragma once

#include "game/model/AdditionalEntry.h"

#include <string>
#include <vector>

namespace varmo {

class ContentNode;

// An inventory row as the chapter inventory screen and the item-giving pop-up read it; id is its position in
// the per-book "inventory" list. Pictures are content keys.
struct InventoryItem {
    std::string name;
    int id = 0;
    int quantity = 0;
    std::string sprite; // sprite key
    std::string subHeader;
    std::string description;
    int price = 0; // crystals
    std::string visualName;
    std::vector<AdditionalEntry> additionalEntries;
    std::string buttonText;
    int statId = 0;
    int statValue = 0;
};

// JSON form: an object with "name", "id", "quantity", "sprite", "subHeader", "description", "price",
// "visualName", "additionalEntries", "buttonText", "statId", "statValue".
void ReadContent(const ContentNode& node, InventoryItem& target);

} // namespace varmo
