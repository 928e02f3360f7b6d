#pragma once

#include "game/backend/services/TimeSource.h"

#include <chrono>
#include <cstdint>

namespace varmo::test {

// Clocks that move only when a test sets them: the device's wall clock and zone, the engine's real time
// since start and the device's uptime.
class ManualTimeSource : public TimeSource {
public:
    std::int64_t DeviceUnixSeconds() const override { return deviceUnixSeconds; }
    std::chrono::local_seconds ToLocalTime(std::int64_t unixSeconds) const override {
        return std::chrono::local_seconds(std::chrono::seconds(unixSeconds + zoneOffsetSeconds));
    }
    double RealTimeSinceStart() const override { return realTime; }
    double UptimeSeconds() const override { return uptime; }

    std::int64_t deviceUnixSeconds = 0;
    std::int64_t zoneOffsetSeconds = 0;
    double realTime = 0.0;
    double uptime = 0.0;
};

} // namespace varmo::test
