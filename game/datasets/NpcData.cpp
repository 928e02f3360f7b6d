/*
 * Reads plain and customisable characters into two lists of the same entry type.
 */
#include "game/datasets/NpcData.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, NpcData& target) {
    node.Read("npcSet", target.npcSet);
    node.Read("cnpcSet", target.cnpcSet);
}

} // namespace varmo
