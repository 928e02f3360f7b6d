/*
 * Reads one art layer; all four members are required, even info when type is None.
 */
#include "game/model/ArtVariant.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, ArtVariant& target) {
    node.Read("sprite", target.sprite);
    node.Read("sortingOrder", target.sortingOrder);
    node.Read("info", target.info);
    node.Read("type", target.type);
}

} // namespace varmo
