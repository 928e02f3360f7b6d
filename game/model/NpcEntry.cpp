/*
 * Reads a non-player character from content and merges a second entry for it into the first,
 * passing matching variants on to NpcVariant::MergeFrom.
 */
#include "game/model/NpcEntry.h"

#include "game/extensions/DataConvertExtentions.h"
#include "game/model/ContentNode.h"

#include <algorithm>

namespace varmo {

void NpcEntry::MergeFrom(NpcEntry& source) {
    if (&source == this) {
        return;
    }
    DataConvertExtentions::MoveRange(source.dresses, dresses);
    DataConvertExtentions::MoveRange(source.accessories, accessories);
    DataConvertExtentions::MoveRange(source.customHairs, customHairs);
    // Variants pair up by position and none are added: with 3 here and 2 in the source, positions
    // 0 and 1 merge and position 2 stays as it was.
    const std::size_t shared = std::min(variants.size(), source.variants.size());
    for (std::size_t position = 0; position < shared; ++position) {
        variants[position].MergeFrom(source.variants[position]);
    }
}

void ReadContent(const ContentNode& node, NpcEntry& target) {
    // The cast picks the NamedEntry overload; without it this function would call itself forever.
    ReadContent(node, static_cast<NamedEntry&>(target));
    node.Read("shift", target.shift);
    node.Read("variants", target.variants);
    node.Read("accessories", target.accessories);
    node.Read("dresses", target.dresses);
    node.Read("customHairs", target.customHairs);
    node.Read("referenceType", target.referenceType);
    node.Read("referenceId", target.referenceId);
    node.Read("npcStat", target.npcStat);
}

} // namespace varmo
