/*
 * Reads the table of snack-bar messages from a content bundle and hands single rows of it to the
 * snack-bar object. SetupNotificationsForUser fills _notifications and then raises
 * _initializedNotifications; SpawnNotification tests that flag first and drops a message that
 * comes too early instead of queuing it. A load or parse failure is caught and logged, so the
 * awaiting start-up continues without messages.
 */
#include "game/backend/notification/NotificationService.h"

#include "engine/core/Log.h"
#include "game/datasets/NotificationData.h"
#include "game/model/ContentDocument.h"
#include "game/model/ContentFormatError.h"
#include "game/model/EnumName.h"
#include "game/shell/NotificationSnackBar.h"
#include "platform/content/ContentBundles.h"
#include "platform/content/ContentHandle.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

namespace varmo {

NotificationService::NotificationService(engine::Ref<NotificationSnackBar> notificationGO,
                                         platform::ContentBundles& contentBundles)
    : _notificationGO(std::move(notificationGO)), _contentBundles(contentBundles) {}

engine::Task<> NotificationService::SetupNotificationsForUser() {
    platform::ContentHandle handle = _contentBundles.Load(NotificationDataKey);
    try {
        const platform::ContentHandle::AssetTask load = handle.GetTask();
        const std::shared_ptr<const platform::ContentAsset> asset = co_await load;
        if (asset->files.empty()) {
            throw ContentFormatError(asset->key + ": the bundle holds no file");
        }
        const platform::ContentFile& file = asset->files.front();
        NotificationData data = ContentDocument::Parse<NotificationData>(
            file.data, asset->key + " (" + file.path.generic_string() + ")");
        _notifications = std::move(data.notifications);
        // Raised last: an exception in any earlier step skips it, so the flag only stands for a
        // table that parsed completely.
        _initializedNotifications = true;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("varmo - the snack-bar messages are off: ") + error.what());
    }
    // Reached after success and after a caught failure alike, since the catch block does not
    // rethrow.
    handle.Release();
}

void NotificationService::SpawnNotification(NotificationType type) {
    if (!_initializedNotifications) {
        // Stays "unknown" for a value that the enum's name table does not list.
        std::string_view name = "unknown";
        for (const auto& entry : EnumNames(NotificationType{})) {
            if (entry.value == type) {
                name = entry.name;
            }
        }
        engine::Log::Info(
            fmt::format("varmo - snack bar message {0} dropped: the messages are not loaded yet", name));
        return;
    }
    NotificationSnackBar* snackBar = _notificationGO.Get();
    if (!snackBar) {
        return;
    }
    const auto found = std::find_if(_notifications.begin(), _notifications.end(),
                                    [type](const NotificationItem& item) { return item.type == type; });
    // Passes the address of the row inside _notifications, not a copy; a type without a row gives
    // null.
    snackBar->SetNotificationUIData(found != _notifications.end() ? &*found : nullptr);
}

} // namespace varmo
