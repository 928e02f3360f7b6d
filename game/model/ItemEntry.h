#pragma once

#include "game/model/InfoEntry.h"
#include "game/model/InventoryEntry.h"

#include <string>
#include <vector>

namespace varmo {

class ContentNode;

// An inventory item of the newer entry family; content carries it, the screens read InventoryItem rows.
struct ItemEntry : InventoryEntry {
    std::string subHeader;
    std::string description;
    int price = 0;
    int quantity = 0;
    int statId = 0;
    int statValue = 0;
    std::vector<InfoEntry> additionalEntries;
};

// JSON form: an object with the members of InventoryEntry and "subHeader", "description", "price",
// "quantity", "statId", "statValue", "additionalEntries".
void ReadContent(const ContentNode& node, ItemEntry& target);

} // namespace varmo
