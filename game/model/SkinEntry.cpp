/*
 * Reads a skin from one object: the shared CosmeticEntry members first, then its own pictures.
 */
#include "game/model/SkinEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, SkinEntry& target) {
    ReadContent(node, static_cast<CosmeticEntry&>(target));
    node.Read("sprite", target.sprite);
    node.Read("emotions", target.emotions);
}

} // namespace varmo
