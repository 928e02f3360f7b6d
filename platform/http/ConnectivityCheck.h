#pragma once

#include "engine/async/Task.h"

namespace platform {

// What the connectivity test found. Unknown: nothing could be asked (no check host is set), so the device
// may well be online; it is neither reported as offline nor counted as online.
enum class Connectivity { Online, Offline, Unknown };

// Tells whether the device is online, for the error service's choice between the offline and online report.
class ConnectivityCheck {
public:
    virtual ~ConnectivityCheck() = default;

    // Never faults: any failure to reach the check host answers Offline.
    virtual engine::Task<Connectivity> CheckAsync() = 0;
};

} // namespace platform
