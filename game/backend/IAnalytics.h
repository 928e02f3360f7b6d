#pragma once

#include "engine/async/Task.h"
#include "game/model/AnalyticEventType.h"

#include <string>
#include <vector>

namespace varmo {

// Sending one analytics event, as the back end's services need it; the analytics controller plays this role.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    // Sends the event, or queues it until the user is identified; values follow the event's parameter order.
    virtual void SendAnalyticEvent(AnalyticEventType type, std::vector<std::string> values) = 0;
    // The same; completes with true once the event has gone to the analytics services (at once, or when the
    // queue goes out after identification), and with false when this build sends nothing.
    virtual engine::Task<bool> SendAnalyticEventAsync(AnalyticEventType type,
                                                      std::vector<std::string> values) = 0;
};

} // namespace varmo
