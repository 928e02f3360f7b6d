#pragma once

#include "game/backend/services/TimeSource.h"

namespace varmo {

// The clocks of the running program: the system's wall clock and time zone, the running application's
// unscaled time as real time, and the system's boot clock (CLOCK_BOOTTIME) as uptime.
class SystemTimeSource : public TimeSource {
public:
    std::int64_t DeviceUnixSeconds() const override;
    std::chrono::local_seconds ToLocalTime(std::int64_t unixSeconds) const override;
    double RealTimeSinceStart() const override;
    double UptimeSeconds() const override;
};

} // namespace varmo
