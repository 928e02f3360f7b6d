#pragma once

#include "game/model/NotificationPushItemType.h"
#include "game/model/NotificationPushText.h"

#include <string>
#include <vector>

namespace varmo {

class ContentNode;

// One kind of local push: one of its wordings is picked at random when it is sent; fireTime is the default
// delay in seconds.
struct NotificationPushItem {
    NotificationPushItemType type = NotificationPushItemType::achievement;
    int id = 0;
    std::vector<NotificationPushText> pushTexts;
    std::string iconIdSmal;
    std::string iconIdLarge;
    std::string additionalInfo;
    int fireTime = 0;
};

// JSON form: an object with "type", "id", "pushTexts", "iconIdSmal", "iconIdLarge", "additionalInfo",
// "fireTime".
void ReadContent(const ContentNode& node, NotificationPushItem& target);

} // namespace varmo
