#pragma once

#include "engine/async/Task.h"

namespace platform {

// Tells whether the device is online, for the error service's choice between the offline and online report.
class ConnectivityCheck {
public:
    virtual ~ConnectivityCheck() = default;

    // Never faults: any failure to reach the check answers false.
    virtual engine::Task<bool> IsOnline() = 0;
};

} // namespace platform
