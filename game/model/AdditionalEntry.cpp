/*
 * Fills a header and description pair from one JSON object; both members are required.
 */
#include "game/model/AdditionalEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, AdditionalEntry& target) {
    node.Read("header", target.header);
    node.Read("description", target.description);
}

} // namespace varmo
