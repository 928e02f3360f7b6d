/*
 * Reads one push wording; both texts are stored as keys, not translated here.
 */
#include "game/model/NotificationPushText.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, NotificationPushText& target) {
    node.Read("title", target.title);
    node.Read("description", target.description);
}

} // namespace varmo
