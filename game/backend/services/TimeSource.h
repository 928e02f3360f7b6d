#pragma once

#include <chrono>
#include <cstdint>

namespace varmo {

// Where the time service reads the clocks it is built on: the device's wall clock and time zone (the clock's
// start value until the server answers, the weekly reset) and the engine's running time. Tests replace it to
// set the time exactly.
class TimeSource {
public:
    virtual ~TimeSource() = default;

    // The device's wall clock in Unix seconds.
    virtual std::int64_t DeviceUnixSeconds() const = 0;
    // A Unix time as the device's local date and time.
    virtual std::chrono::local_seconds ToLocalTime(std::int64_t unixSeconds) const = 0;
    // Real seconds the engine has run since the program started.
    virtual double RealTimeSinceStart() const = 0;
    // The engine's frame time, which marks when the app left for the background and came back.
    virtual double FrameTime() const = 0;

    std::chrono::local_seconds DeviceLocalNow() const { return ToLocalTime(DeviceUnixSeconds()); }
};

} // namespace varmo
