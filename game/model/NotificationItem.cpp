/*
 * Fills a snack-bar message from content; the header and label stay untranslated keys at this
 * point.
 */
#include "game/model/NotificationItem.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, NotificationItem& target) {
    node.Read("type", target.type);
    node.Read("header", target.header);
    node.Read("label", target.label);
    node.Read("sprite", target.sprite);
}

} // namespace varmo
