/*
 * Reads a story flag, which has no members beyond NamedEntry's.
 */
#include "game/model/TriggerEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, TriggerEntry& target) {
    ReadContent(node, static_cast<NamedEntry&>(target));
}

} // namespace varmo
