/*
 * Answers each call from the platform's clocks and keeps no state of its own.
 */
#include "game/backend/services/SystemTimeSource.h"

#include "engine/core/Application.h"

#include <ctime>

namespace varmo {

std::int64_t SystemTimeSource::DeviceUnixSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::chrono::local_seconds SystemTimeSource::ToLocalTime(std::int64_t unixSeconds) const {
    const auto time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&time, &local);
    // The offset is the one in force at that moment, daylight saving included: at UTC+1, 0 becomes
    // 01:00 local time.
    return std::chrono::local_seconds(std::chrono::seconds(unixSeconds + local.tm_gmtoff));
}

double SystemTimeSource::RealTimeSinceStart() const {
    return engine::Application::Current().UnscaledTime();
}

double SystemTimeSource::UptimeSeconds() const {
    // This clock also runs while the device is suspended, which TimeService relies on to measure
    // absences.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace varmo
