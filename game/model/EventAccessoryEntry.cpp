/*
 * Fills a story event's accessory offer from a content node, the named-entry members first and
 * then the list.
 */
#include "game/model/EventAccessoryEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, EventAccessoryEntry& target) {
    // The cast avoids this overload calling itself.
    ReadContent(node, static_cast<NamedEntry&>(target));
    node.Read("accessories", target.accessories);
}

} // namespace varmo
