#pragma once

#include <cstdint>
#include <span>

namespace platform {

enum class HapticImpulse { Light, Medium, Heavy };

// The device's vibration motor, in the two ways the game uses it: short haptic impulses for buttons, and the
// phone vibrator's patterns for stage effects. Main thread only.
class Vibrator {
public:
    // The platform's default strength for one-shot vibrations.
    static constexpr int DefaultAmplitude = -1;

    virtual ~Vibrator() = default;

    virtual bool HasVibrator() const = 0;
    virtual bool HasAmplitudeControl() const = 0;
    // The phone's platform level (API level); amplitudes and waveforms exist from level 26 on; 0 off a phone.
    virtual int PlatformLevel() const = 0;

    virtual void PlayHaptic(HapticImpulse impulse) = 0;
    // Vibrates without an amplitude, as phones below level 26 do.
    virtual void Vibrate(std::int64_t milliseconds) = 0;
    // amplitude 1 to 255, or DefaultAmplitude.
    virtual void VibrateOneShot(std::int64_t milliseconds, int amplitude) = 0;
    // Alternating off and on times with their amplitudes; repeat is the index to loop from, -1 for none.
    virtual void VibrateWaveform(std::span<const std::int64_t> timings, std::span<const int> amplitudes,
                                 int repeat) = 0;
};

} // namespace platform
