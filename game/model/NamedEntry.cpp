/*
 * Reads the name and index that derived entries share; their readers call this one.
 */
#include "game/model/NamedEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, NamedEntry& target) {
    node.Read("name", target.name);
    node.Read("index", target.index);
}

} // namespace varmo
