#pragma once

#include "game/model/NotificationItem.h"

#include <vector>

namespace varmo {

class ContentNode;

// The snack-bar messages (the catalogue "NotificationData").
struct NotificationData {
    std::vector<NotificationItem> notifications;
};

// JSON form: an object with "notifications".
void ReadContent(const ContentNode& node, NotificationData& target);

} // namespace varmo
