#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "game/model/NotificationItem.h"
#include "game/model/NotificationType.h"

#include <string_view>
#include <vector>

namespace platform {
class ContentBundles;
}

namespace varmo {

class NotificationSnackBar;

// The in-app snack-bar messages: their catalogue "NotificationData", loaded once at start-up, and showing the
// message of a type on the snack bar. Until the catalogue is in, a message is dropped. (The local push
// reminders that the same service schedules in the full game are not part of this build.)
class NotificationService : public engine::AsyncOwner {
public:
    static constexpr std::string_view NotificationDataKey = "NotificationData";

    NotificationService(engine::Ref<NotificationSnackBar> notificationGO,
                        platform::ContentBundles& contentBundles);

    // Loads the catalogue; a catalogue that cannot be loaded or read is logged and the messages stay off.
    engine::Task<> SetupNotificationsForUser();
    bool IsNotificationsReady() const { return _initializedNotifications; }

    // Hands the first message of the type to the snack bar, which hides itself when there is none.
    void SpawnNotification(NotificationType type);

private:
    engine::Ref<NotificationSnackBar> _notificationGO;
    platform::ContentBundles& _contentBundles;
    std::vector<NotificationItem> _notifications;
    bool _initializedNotifications = false;
};

} // namespace varmo
