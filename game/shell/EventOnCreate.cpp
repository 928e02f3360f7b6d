/*
 * Sends its event from Awake through the back-end manager; if there is no manager at that moment,
 * the event is dropped with a warning, not queued.
 */
#include "game/shell/EventOnCreate.h"

#include "engine/core/Log.h"
#include "game/backend/NetworkManager.h"

namespace varmo {

EventOnCreate::EventOnCreate(engine::GameObject& owner, AnalyticEventType eventType)
    : engine::Behaviour(owner), _eventType(eventType) {}

void EventOnCreate::Awake() {
    if (NetworkManager* manager = NetworkManager::NM()) {
        manager->SendAnalyticEvent(_eventType, {});
    } else {
        engine::Log::Warning("varmo - an analytics event was not sent: the back end has not started");
    }
}

} // namespace varmo
