/*
 * Fills the skin list from the content node's "skinsSet" field.
 */
#include "game/datasets/SkinData.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, SkinData& target) {
    node.Read("skinsSet", target.skinsSet);
}

} // namespace varmo
