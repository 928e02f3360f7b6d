#pragma once

#include "game/model/InventoryItem.h"
#include "game/model/ItemEntry.h"
#include "game/model/ItemShowEntry.h"
#include "game/model/ItemShowItem.h"
#include "game/model/KnowledgeEntry.h"
#include "game/model/KnowledgeEntryItem.h"

#include <vector>

namespace varmo {

class ContentNode;

// The inventory, knowledge and item-show rows of one chapter. The newer entry lists are carried by content
// but read by nothing, so they may be left out.
struct InventoryData {
    std::vector<InventoryItem> inventoryItems;
    std::vector<KnowledgeEntryItem> knowledgeEntryItems;
    std::vector<ItemShowItem> itemShowItems;
    std::vector<ItemEntry> itemsSet;
    std::vector<KnowledgeEntry> knowledgesSet;
    std::vector<ItemShowEntry> itemShowsSet;
};

// JSON form: an object with "inventoryItems", "knowledgeEntryItems", "itemShowItems"; optional "itemsSet",
// "knowledgesSet", "itemShowsSet".
void ReadContent(const ContentNode& node, InventoryData& target);

} // namespace varmo
