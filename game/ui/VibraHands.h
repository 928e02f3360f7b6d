#pragma once

#include <cstdint>
#include <span>

namespace varmo {

// The bridge to the phone's vibrator for the stage's special effects and the vibration test: one-shot
// vibrations and waveforms, with an amplitude on platform level 26 and above. It asks the device once, on
// the first vibration or amplitude query, whether it has a vibrator; off a phone (no vibrator published, or
// a platform level of 0) and on a phone without one every call does nothing. No stored setting is read
// here: callers decide whether the reader wants vibrations.
class VibraHands {
public:
    // The first level at which amplitudes and waveforms exist.
    static constexpr int AmplitudeLevel = 26;

    // Once per run: takes the published vibrator and remembers whether the device has one.
    static void Init();
    // The phone's platform level; 0 off a phone.
    static int AndroidVersion();
    static bool HasVibrator();
    static bool HasAmplitydeControll();
    // amplitude 1 to 255, or -1 for the device's default; below level 26 the amplitude is ignored. Values the
    // device would refuse (no duration, an amplitude out of range) are logged and not played.
    static void VibrateAndroid(std::int64_t milliseconds, int amplitude);
    // Alternating off and on times with one amplitude (0 to 255) each; repeat is the index to loop from, -1
    // for none. Below level 26 only the first timing is played. Lists the device would refuse (different
    // lengths, a negative time, an amplitude or repeat index out of range) are logged and not played.
    static void VibrateWaveForm(std::span<const std::int64_t> timings, std::span<const int> amplitudes,
                                int repeat);

    static bool initialized() { return _initialized; }
    static bool isHasVibration() { return _isHasVibration; }
    // Forgets the initialisation, so that a test starts from a clean game.
    static void Reset();

private:
    static bool IsMobilePlatform();

    static bool _initialized;
    static bool _isHasVibration;
};

} // namespace varmo
