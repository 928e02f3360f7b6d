/*
 * Reads which stat a node compares: list position, author's label and stat list.
 */
#include "game/model/StatOption.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, StatOption& target) {
    node.Read("statId", target.statId);
    node.Read("statName", target.statName);
    node.Read("statType", target.statType);
}

} // namespace varmo
