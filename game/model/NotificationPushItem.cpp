/*
 * Fills a local push description from content, with its wordings as a nested list. The name
 * "iconIdSmal" is spelled the same in the JSON, so both must change together.
 */
#include "game/model/NotificationPushItem.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, NotificationPushItem& target) {
    node.Read("type", target.type);
    node.Read("id", target.id);
    node.Read("pushTexts", target.pushTexts);
    node.Read("iconIdSmal", target.iconIdSmal);
    node.Read("iconIdLarge", target.iconIdLarge);
    node.Read("additionalInfo", target.additionalInfo);
    node.Read("fireTime", target.fireTime);
}

} // namespace varmo
