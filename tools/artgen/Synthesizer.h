#pragma once

#include <cstdint>
#include <vector>

// Renders the building blocks of our sounds: enveloped notes of a few voices, noise and simple
// filters, all at the clip sample rate.
class Synthesizer {
public:
    enum class Voice {
        // Plucked, piano-like: bright attack, harmonics dying fast.
        Pluck,
        // Slow swelling chord pad.
        Pad,
        // Inharmonic, long ringing.
        Bell,
        // Low and round.
        Bass,
        // Breathy sine with vibrato.
        Flute,
    };

    static float Frequency(int midiNote);
    // The note lasts the duration and then releases over a tail that belongs to the voice.
    static std::vector<float> Note(Voice voice, float frequency, float seconds);
    // A tone whose frequency moves from start to end over its length, with a short fade in and out.
    static std::vector<float> Sweep(float startFrequency, float endFrequency, float seconds,
                                    float brightness);
    static std::vector<float> Noise(std::uint64_t seed, float seconds);
    // One-pole low pass; with circular, run so that the end flows into the start (for loops).
    static void LowPass(std::vector<float>& samples, float cutoff, bool circular);
    static void HighPass(std::vector<float>& samples, float cutoff, bool circular);
};
