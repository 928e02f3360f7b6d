/*
 * Fills a story event's hairstyle offer from a content node; the list sits under the short key
 * "hairs".
 */
#include "game/model/EventHairstyleEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, EventHairstyleEntry& target) {
    // The cast keeps this call from recursing into itself.
    ReadContent(node, static_cast<NamedEntry&>(target));
    node.Read("hairs", target.hairs);
}

} // namespace varmo
