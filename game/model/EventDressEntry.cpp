/*
 * Fills a story event's dress offer from a content node, the named-entry members before the list.
 */
#include "game/model/EventDressEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, EventDressEntry& target) {
    // The cast picks the base overload instead of this one.
    ReadContent(node, static_cast<NamedEntry&>(target));
    node.Read("dresses", target.dresses);
}

} // namespace varmo
