/*
 * Fills an item-show entry through the InventoryEntry overload alone, since the type adds no
 * fields of its own.
 */
#include "game/model/ItemShowEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, ItemShowEntry& target) {
    // The cast is what makes this a call to the base overload and not to itself.
    ReadContent(node, static_cast<InventoryEntry&>(target));
}

} // namespace varmo
