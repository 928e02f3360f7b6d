/*
 * Reads one default user-record entry from a content node, with both key and value as text.
 */
#include "game/model/DefaultDataItem.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, DefaultDataItem& target) {
    node.Read("key", target.key);
    node.Read("value", target.value);
}

} // namespace varmo
