/*
 * Fills a dress from a content node, the shared look-item members first and then its picture key.
 */
#include "game/model/DressEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, DressEntry& target) {
    // Without the cast this overload would match again and recurse endlessly.
    ReadContent(node, static_cast<CosmeticEntry&>(target));
    node.Read("sprite", target.sprite);
}

} // namespace varmo
