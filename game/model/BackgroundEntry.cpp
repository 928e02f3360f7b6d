/*
 * Reads the sprite members first, then the shape, given by name or by number.
 */
#include "game/model/BackgroundEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, BackgroundEntry& target) {
    ReadContent(node, static_cast<SpriteEntry&>(target));
    node.Read("bgType", target.bgType);
}

} // namespace varmo
