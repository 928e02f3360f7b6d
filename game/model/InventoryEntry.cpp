/*
 * Fills the members that inventory, knowledge and item-show entries share, after the sprite-entry
 * members they build on.
 */
#include "game/model/InventoryEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, InventoryEntry& target) {
    // Derived overloads reach this function with their own cast, so one call runs down the whole
    // chain of bases.
    ReadContent(node, static_cast<SpriteEntry&>(target));
    node.Read("visualName", target.visualName);
    node.Read("buttonText", target.buttonText);
}

} // namespace varmo
