/*
 * Fills the plain dresses and the event dress sets from one JSON object.
 */
#include "game/datasets/DressData.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, DressData& target) {
    node.Read("dressesSet", target.dressesSet);
    node.Read("eDressesSet", target.eDressesSet);
}

} // namespace varmo
