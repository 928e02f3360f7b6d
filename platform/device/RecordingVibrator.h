#pragma once

#include "platform/device/Vibrator.h"

#include <cstdint>
#include <vector>

namespace platform {

// The vibrator of a machine that has none: it reports the capabilities it was given (by default a phone with
// an amplitude-controlled vibrator at level 26) and records every call, so that the stage's vibrations and
// the vibrating buttons can be checked without a phone.
class RecordingVibrator : public Vibrator {
public:
    struct Capabilities {
        bool hasVibrator = true;
        bool hasAmplitudeControl = true;
        int platformLevel = 26;
    };

    enum class CallKind { Haptic, Vibrate, OneShot, Waveform };

    struct Call {
        CallKind kind = CallKind::Vibrate;
        HapticImpulse impulse = HapticImpulse::Light;
        // Vibrate and OneShot: one duration; Waveform: every timing.
        std::vector<std::int64_t> timings;
        // OneShot: one amplitude; Waveform: every amplitude.
        std::vector<int> amplitudes;
        int repeat = -1;
    };

    RecordingVibrator() = default;
    explicit RecordingVibrator(Capabilities capabilities) : _capabilities(capabilities) {}

    bool HasVibrator() const override { return _capabilities.hasVibrator; }
    bool HasAmplitudeControl() const override { return _capabilities.hasAmplitudeControl; }
    int PlatformLevel() const override { return _capabilities.platformLevel; }

    void PlayHaptic(HapticImpulse impulse) override;
    void Vibrate(std::int64_t milliseconds) override;
    void VibrateOneShot(std::int64_t milliseconds, int amplitude) override;
    void VibrateWaveform(std::span<const std::int64_t> timings, std::span<const int> amplitudes,
                         int repeat) override;

    const std::vector<Call>& Calls() const { return _calls; }

private:
    Capabilities _capabilities;
    std::vector<Call> _calls;
};

} // namespace platform
