/*
 * Reads the heading and the text of one extra card paragraph from a content node.
 */
#include "game/model/InfoEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, InfoEntry& target) {
    node.Read("header", target.header);
    node.Read("description", target.description);
}

} // namespace varmo
