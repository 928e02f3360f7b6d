#pragma once

#include "game/model/NotificationType.h"

#include <string>

namespace varmo {

class ContentNode;

// One snack-bar message: header and label are translation keys, the icon is a content key.
struct NotificationItem {
    NotificationType type = NotificationType::AchievementReady;
    std::string header;
    std::string label;
    std::string sprite; // sprite key
};

// JSON form: an object with "type", "header", "label", "sprite".
void ReadContent(const ContentNode& node, NotificationItem& target);

} // namespace varmo
