/*
 * Reads one branch's list of trigger conditions from a content node.
 */
#include "game/model/ForkOption.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, ForkOption& target) {
    node.Read("fork", target.fork);
}

} // namespace varmo
