#pragma once

#include "game/backend/services/TimeSource.h"

namespace varmo {

// The clocks of the running program: the system's wall clock and time zone, and the running application's
// unscaled time as real time and its game time as the frame time. A suspended app runs no frames, so its
// game time moves on by at most one capped frame while the real time takes in the whole absence.
class SystemTimeSource : public TimeSource {
public:
    std::int64_t DeviceUnixSeconds() const override;
    std::chrono::local_seconds ToLocalTime(std::int64_t unixSeconds) const override;
    double RealTimeSinceStart() const override;
    double FrameTime() const override;
};

} // namespace varmo
