/*
 * Reads one emotion and its sprite key from a content node into a skin's face.
 */
#include "game/model/Emotion.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, Emotion& target) {
    node.Read("type", target.type);
    node.Read("sprite", target.sprite);
}

} // namespace varmo
