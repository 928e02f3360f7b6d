/*
 * Reads a chapter's backgrounds and its art overlays from the same JSON object.
 */
#include "game/datasets/BackgroundData.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, BackgroundData& target) {
    node.Read("backgroundSet", target.backgroundSet);
    node.Read("artSet", target.artSet);
}

} // namespace varmo
