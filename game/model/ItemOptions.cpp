/*
 * Reads one offered item from a content node: its row position, its label and the amount given.
 */
#include "game/model/ItemOptions.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, ItemOptions& target) {
    node.Read("itemId", target.itemId);
    node.Read("itemName", target.itemName);
    node.Read("quantity", target.quantity);
}

} // namespace varmo
