/*
 * Reads a season's loading picture key and its nested list of chapters.
 */
#include "game/model/Season.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, Season& target) {
    node.Read("loadingImage", target.loadingImage);
    node.Read("chapters", target.chapters);
}

} // namespace varmo
