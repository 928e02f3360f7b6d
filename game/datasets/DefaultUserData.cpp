/*
 * Reads the global defaults, keeping data entries and timer entries in separate lists.
 */
#include "game/datasets/DefaultUserData.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, DefaultUserData& target) {
    node.Read("data", target.data);
    node.Read("timers", target.timers);
}

} // namespace varmo
