/*
 * Reads a chapter's inventory content: the three item lists go through Read, the three entry lists
 * through ReadOptional because content may leave them out.
 */
#include "game/datasets/InventoryData.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, InventoryData& target) {
    node.Read("inventoryItems", target.inventoryItems);
    node.Read("knowledgeEntryItems", target.knowledgeEntryItems);
    node.Read("itemShowItems", target.itemShowItems);
    node.ReadOptional("itemsSet", target.itemsSet);
    node.ReadOptional("knowledgesSet", target.knowledgesSet);
    node.ReadOptional("itemShowsSet", target.itemShowsSet);
}

} // namespace varmo
