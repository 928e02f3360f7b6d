/*
 * Fills an inventory item from a content node in two steps: the InventoryEntry overload reads the
 * shared members, then this one adds the texts, price, quantity, stat change and extra paragraphs.
 */
#include "game/model/ItemEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, ItemEntry& target) {
    // Without the cast the call would resolve to this function and recurse endlessly.
    ReadContent(node, static_cast<InventoryEntry&>(target));
    node.Read("subHeader", target.subHeader);
    node.Read("description", target.description);
    node.Read("price", target.price);
    node.Read("quantity", target.quantity);
    node.Read("statId", target.statId);
    node.Read("statValue", target.statValue);
    node.Read("additionalEntries", target.additionalEntries);
}

} // namespace varmo
