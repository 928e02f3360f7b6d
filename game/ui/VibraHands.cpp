/*
 * Passes vibration requests to the published vibrator after checking the device and the arguments.
 * Both vibrate methods go through Init, whose answer is kept in static state for all callers, then
 * leave quietly when there is nothing to vibrate; bad arguments are logged instead. The platform
 * level decides whether the amplitude calls or the plain one is used.
 */
#include "game/ui/VibraHands.h"

#include "engine/core/Log.h"
#include "game/shell/DeviceServices.h"
#include "platform/device/Vibrator.h"

#include <algorithm>
#include <fmt/format.h>

namespace varmo {

namespace {
constexpr int MostAmplitude = 255;
} // namespace

bool VibraHands::_initialized = false;
bool VibraHands::_isHasVibration = true;

void VibraHands::Reset() {
    _initialized = false;
    _isHasVibration = true;
}

bool VibraHands::IsMobilePlatform() {
    const platform::Vibrator* vibrator = DeviceServices::Vibrator();
    return vibrator && vibrator->PlatformLevel() > 0;
}

void VibraHands::Init() {
    if (_initialized) {
        return;
    }
    // Set even when no vibrator is found, so this check isn't repeated before Reset; the vibrator
    // must therefore be published before the first call.
    _initialized = true;
    _isHasVibration = HasVibrator();
}

int VibraHands::AndroidVersion() {
    // IsMobilePlatform has to come first: the vibrator pointer may be null, and that check is what
    // makes the call after it valid.
    return IsMobilePlatform() ? DeviceServices::Vibrator()->PlatformLevel() : 0;
}

bool VibraHands::HasVibrator() {
    return IsMobilePlatform() && DeviceServices::Vibrator()->HasVibrator();
}

bool VibraHands::HasAmplitydeControll() {
    Init();
    return IsMobilePlatform() && DeviceServices::Vibrator()->HasAmplitudeControl();
}

void VibraHands::VibrateAndroid(std::int64_t milliseconds, int amplitude) {
    Init();
    if (!IsMobilePlatform() || !_isHasVibration) {
        return;
    }
    // Checked before the level is, so a bad amplitude is refused even where it would be ignored.
    // Zero is refused here, though a waveform accepts it.
    if (milliseconds <= 0 ||
        (amplitude != platform::Vibrator::DefaultAmplitude && (amplitude < 1 || amplitude > MostAmplitude))) {
        engine::Log::Error(
            fmt::format("varmo - vibration of {0} ms at amplitude {1} refused", milliseconds, amplitude));
        return;
    }
    platform::Vibrator& vibrator = *DeviceServices::Vibrator();
    if (AndroidVersion() >= AmplitudeLevel) {
        vibrator.VibrateOneShot(milliseconds, amplitude);
    } else {
        vibrator.Vibrate(milliseconds);
    }
}

void VibraHands::VibrateWaveForm(std::span<const std::int64_t> timings, std::span<const int> amplitudes,
                                 int repeat) {
    Init();
    if (!IsMobilePlatform() || !_isHasVibration) {
        return;
    }
    const bool timingsValid = !timings.empty() && std::all_of(timings.begin(), timings.end(),
                                                              [](std::int64_t t) { return t >= 0; });
    platform::Vibrator& vibrator = *DeviceServices::Vibrator();
    if (AndroidVersion() < AmplitudeLevel) {
        if (!timingsValid) {
            engine::Log::Error("varmo - vibration waveform refused: no valid timing");
            return;
        }
        vibrator.Vibrate(timings.front());
        return;
    }
    const bool amplitudesValid =
        amplitudes.size() == timings.size() &&
        std::all_of(amplitudes.begin(), amplitudes.end(), [](int a) { return a >= 0 && a <= MostAmplitude; });
    // Three timings allow -1 to 2. Without the cast, -1 would be compared as a huge unsigned
    // number and refused.
    const bool repeatValid = repeat >= -1 && repeat < static_cast<int>(timings.size());
    if (!timingsValid || !amplitudesValid || !repeatValid) {
        engine::Log::Error(
            fmt::format("varmo - vibration waveform refused: {0} timings, {1} amplitudes, repeat {2}",
                        timings.size(), amplitudes.size(), repeat));
        return;
    }
    vibrator.VibrateWaveform(timings, amplitudes, repeat);
}

} // namespace varmo
