/*
 * Reads a picture entry: the NamedEntry members, then the sprite key beside them.
 */
#include "game/model/SpriteEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, SpriteEntry& target) {
    ReadContent(node, static_cast<NamedEntry&>(target));
    node.Read("sprite", target.sprite);
}

} // namespace varmo
