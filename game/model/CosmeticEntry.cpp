/*
 * Fills the part every look item shares, base members first; isBought is left as it was.
 */
#include "game/model/CosmeticEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, CosmeticEntry& target) {
    // The cast selects the NamedEntry overload; passing target itself would call this function
    // again without end.
    ReadContent(node, static_cast<NamedEntry&>(target));
    node.Read("section", target.section);
    node.Read("rarity", target.rarity);
    node.Read("currency", target.currency);
}

} // namespace varmo
