#pragma once

#include "engine/core/Behaviour.h"
#include "game/model/AnalyticEventType.h"

namespace engine {
class GameObject;
}

namespace varmo {

// Sends one analytics event without parameters when its object is created (a screen was opened).
class EventOnCreate : public engine::Behaviour {
public:
    EventOnCreate(engine::GameObject& owner, AnalyticEventType eventType);

    AnalyticEventType eventType() const { return _eventType; }

    void Awake() override;

private:
    AnalyticEventType _eventType;
};

} // namespace varmo
