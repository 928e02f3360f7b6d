/*
 * Forwards each time query, and the change of time scale, to the application that is current at
 * the moment of the call, so this class keeps no clock or other state of its own.
 */
#include "engine/core/Time.h"

#include "engine/core/Application.h"

namespace engine {

double Time::DeltaTime() {
    return Application::Current().DeltaTime();
}
double Time::UnscaledDeltaTime() {
    return Application::Current().UnscaledDeltaTime();
}
double Time::TimeSinceStart() {
    return Application::Current().GameTime();
}
double Time::UnscaledTime() {
    return Application::Current().UnscaledTime();
}
std::int64_t Time::FrameCount() {
    return Application::Current().FrameCount();
}
double Time::TimeScale() {
    return Application::Current().TimeScale();
}
void Time::SetTimeScale(double scale) {
    Application::Current().SetTimeScale(scale);
}

} // namespace engine
