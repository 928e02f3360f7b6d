/*
 * Fills a hairstyle from a content node, the shared look-item members first and then its colour
 * variants.
 */
#include "game/model/HairstyleEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, HairstyleEntry& target) {
    // The cast stops this overload from selecting itself.
    ReadContent(node, static_cast<CosmeticEntry&>(target));
    node.Read("hairColors", target.hairColors);
}

} // namespace varmo
