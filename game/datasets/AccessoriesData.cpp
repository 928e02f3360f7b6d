/*
 * Fills the accessory lists from one JSON object, plain entries first, then event sets.
 */
#include "game/datasets/AccessoriesData.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, AccessoriesData& target) {
    node.Read("accessoriesSet", target.accessoriesSet);
    node.Read("eAccessoriesSet", target.eAccessoriesSet);
}

} // namespace varmo
