/*
 * Reads a story card's title key, kind and icon key from one content object.
 */
#include "game/model/StoriesItemType.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, StoriesItemType& target) {
    node.Read("storiesName", target.storiesName);
    node.Read("storiesType", target.storiesType);
    node.Read("spriteIcon", target.spriteIcon);
}

} // namespace varmo
