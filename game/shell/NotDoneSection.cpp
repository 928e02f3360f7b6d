/*
 * Asks the back-end manager for the NotDone notification; without a manager, the tap leaves just a
 * warning in the log.
 */
#include "game/shell/NotDoneSection.h"

#include "engine/core/Log.h"
#include "game/backend/NetworkManager.h"

namespace varmo {

void NotDoneSection::ShowNotification() {
    if (NetworkManager* manager = NetworkManager::NM()) {
        manager->SpawnNotification(NotificationType::NotDone);
    } else {
        engine::Log::Warning("varmo - the coming-soon message was not shown: the back end has not started");
    }
}

} // namespace varmo
