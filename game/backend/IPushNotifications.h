#pragma once

#include "game/model/NotificationPushItemType.h"

namespace varmo {

// Scheduling one local push, as the named timers need it: starting a free-lamp countdown schedules the push
// that announces the lamp. The facade plays this role, handing the push to the notification service.
class IPushNotifications {
public:
    virtual ~IPushNotifications() = default;

    // Schedules the push of that type and number at its own fire time.
    virtual void SendPushNotification(NotificationPushItemType type, int id) = 0;
};

} // namespace varmo
