/*
 * Fills the plain hairstyles and the event sets from one JSON object.
 */
#include "game/datasets/HairData.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, HairData& target) {
    node.Read("hairsSet", target.hairsSet);
    node.Read("eHairsSet", target.eHairsSet);
}

} // namespace varmo
