/*
 * Fills an accessory from its content node, the shared cosmetic members first.
 */
#include "game/model/AccessoryEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, AccessoryEntry& target) {
    // The cast selects the CosmeticEntry overload; without it this function would call itself
    // endlessly.
    ReadContent(node, static_cast<CosmeticEntry&>(target));
    node.Read("sprite", target.sprite);
    node.Read("shopSprite", target.shopSprite);
    node.Read("sortingOrder", target.sortingOrder);
    node.Read("type", target.type);
}

} // namespace varmo
