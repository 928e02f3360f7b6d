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
    return std::chrono::local_seconds(std::chrono::seconds(unixSeconds + local.tm_gmtoff));
}

double SystemTimeSource::RealTimeSinceStart() const {
    return engine::Application::Current().UnscaledTime();
}

double SystemTimeSource::FrameTime() const {
    return engine::Application::Current().GameTime();
}

} // namespace varmo
