/*
 * Fills the list of snack-bar messages from its one JSON member.
 */
#include "game/datasets/NotificationData.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, NotificationData& target) {
    node.Read("notifications", target.notifications);
}

} // namespace varmo
