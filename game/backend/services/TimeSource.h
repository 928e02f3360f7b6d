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
    // Real seconds the engine has run since the program started. It may stop while the program is suspended.
    virtual double RealTimeSinceStart() const = 0;
    // Seconds on the device's boot clock, which keeps counting while the program is in the background or
    // suspended and while the device sleeps, and which the reader cannot set. It tells how long the program
    // was away.
    virtual double UptimeSeconds() const = 0;

    std::chrono::local_seconds DeviceLocalNow() const { return ToLocalTime(DeviceUnixSeconds()); }
};

} // namespace varmo
