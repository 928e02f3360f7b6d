#pragma once

#include <cstdint>

namespace engine {

// The running application's frame time, for code that reads it the way games do (Time::DeltaTime()).
class Time {
public:
    static double DeltaTime();
    static double UnscaledDeltaTime();
    // Game (scaled) seconds since the application started.
    static double TimeSinceStart();
    static double UnscaledTime();
    static std::int64_t FrameCount();
    static double TimeScale();
    static void SetTimeScale(double scale);
};

} // namespace engine
