/*
 * Appends one record per call in the order received, and nothing vibrates. Fields a call does not
 * use keep their defaults, so a reader must look at the kind first: a one-shot, for instance,
 * still carries a repeat of -1.
 */
#include "platform/device/RecordingVibrator.h"

namespace platform {

void RecordingVibrator::PlayHaptic(HapticImpulse impulse) {
    Call call;
    call.kind = CallKind::Haptic;
    call.impulse = impulse;
    _calls.push_back(call);
}

void RecordingVibrator::Vibrate(std::int64_t milliseconds) {
    Call call;
    // The kind is left alone because Vibrate is its default.
    call.timings = {milliseconds};
    _calls.push_back(call);
}

void RecordingVibrator::VibrateOneShot(std::int64_t milliseconds, int amplitude) {
    Call call;
    call.kind = CallKind::OneShot;
    call.timings = {milliseconds};
    call.amplitudes = {amplitude};
    _calls.push_back(call);
}

void RecordingVibrator::VibrateWaveform(std::span<const std::int64_t> timings,
                                        std::span<const int> amplitudes, int repeat) {
    Call call;
    call.kind = CallKind::Waveform;
    // Copied, because a span does not own its elements and the caller's arrays may be gone when
    // the record is read.
    call.timings.assign(timings.begin(), timings.end());
    call.amplitudes.assign(amplitudes.begin(), amplitudes.end());
    call.repeat = repeat;
    _calls.push_back(call);
}

} // namespace platform
