/*
 * Reads a chapter's melody list from its one JSON member.
 */
#include "game/datasets/MelodyData.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, MelodyData& target) {
    node.Read("melodySet", target.melodySet);
}

} // namespace varmo
