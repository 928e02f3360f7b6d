/*
 * Computes sounds as fresh vectors of samples: notes from a formula of time, sweeps from a running
 * phase, noise from a seeded generator. The filters instead change the caller's vector in place,
 * and the high pass is built on the low pass. Levels are not limited here, so summed harmonics can
 * exceed 1.
 */
#include "Synthesizer.h"

#include "Random.h"
#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float TwoPi = 2 * std::numbers::pi_v<float>;

// Tail that Note appends after the held time, so a Bell held for 1 second yields 3.5 seconds of
// samples.
float ReleaseSeconds(Synthesizer::Voice voice) {
    switch (voice) {
    case Synthesizer::Voice::Pluck:
        return 1.2f;
    case Synthesizer::Voice::Pad:
        return 0.9f;
    case Synthesizer::Voice::Bell:
        return 2.5f;
    case Synthesizer::Voice::Bass:
        return 0.4f;
    case Synthesizer::Voice::Flute:
        return 0.25f;
    }
    return 0.5f;
}

// Share of the gap to the input that the filter closes per sample, between 0 and 1 for positive
// cutoffs. At 1000 Hz it is 1 - exp(-0.285), about 0.25.
float OnePoleFactor(float cutoff) {
    return 1 - std::exp(-TwoPi * cutoff / Sound::SampleRate);
}

} // namespace

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles the frequency, so 81 gives 880
// and 57 gives 220.
float Synthesizer::Frequency(int midiNote) {
    return 440.0f * std::pow(2.0f, (static_cast<float>(midiNote) - 69) / 12);
}

std::vector<float> Synthesizer::Note(Voice voice, float frequency, float seconds) {
    float release = ReleaseSeconds(voice);
    auto count = static_cast<std::size_t>((seconds + release) * Sound::SampleRate);
    std::vector<float> samples(count);
    for (std::size_t index = 0; index < count; ++index) {
        float t = static_cast<float>(index) / Sound::SampleRate;
        // Held level, then a smooth fall over the release.
        float gate = t < seconds ? 1.0f : std::max(0.0f, 1 - (t - seconds) / release);
        // Squaring makes the fall steep first and gentle at the end: halfway through the release
        // the level is 0.25.
        gate *= gate;
        float value = 0;
        switch (voice) {
        case Voice::Pluck:
            for (int harmonic = 1; harmonic <= 6; ++harmonic) {
                float amplitude = 1.0f / std::pow(static_cast<float>(harmonic), 1.6f);
                // Higher harmonics die sooner, at a rate of 2.9 per second for the first and 8.4
                // for the sixth, so the tone dulls as it rings.
                float decay = std::exp(-t * (1.8f + 1.1f * static_cast<float>(harmonic)));
                value += amplitude * decay * std::sin(TwoPi * frequency * static_cast<float>(harmonic) * t);
            }
            value *= std::min(1.0f, t / 0.004f);
            break;
        case Voice::Pad: {
            float attack = std::min(1.0f, t / 0.45f);
            // Three copies slightly out of tune beat against each other; at 440 Hz the outer two
            // lie at 438.24 and 442.2 Hz.
            for (float detune : {-0.004f, 0.0f, 0.005f}) {
                for (int harmonic = 1; harmonic <= 4; ++harmonic) {
                    value += std::sin(TwoPi * frequency * (1 + detune) * static_cast<float>(harmonic) * t) /
                             static_cast<float>(harmonic * harmonic);
                }
            }
            // The division averages the three copies. A pad held for less than 0.45 seconds starts
            // its release before the attack is complete.
            value *= attack / 3;
            break;
        }
        case Voice::Bell:
            // The upper partials are not whole multiples of the base, which sounds metallic, and
            // they fade faster than it does.
            value = std::sin(TwoPi * frequency * t) * std::exp(-t * 1.3f) +
                    0.5f * std::sin(TwoPi * frequency * 2.76f * t) * std::exp(-t * 2.6f) +
                    0.25f * std::sin(TwoPi * frequency * 5.4f * t) * std::exp(-t * 4.5f);
            value *= std::min(1.0f, t / 0.002f);
            break;
        case Voice::Bass:
            value = (std::sin(TwoPi * frequency * t) + 0.3f * std::sin(TwoPi * frequency * 2 * t)) *
                    std::exp(-t * 1.5f) * std::min(1.0f, t / 0.01f);
            break;
        case Voice::Flute: {
            float vibrato = 1 + 0.006f * std::sin(TwoPi * 5.2f * t) * std::min(1.0f, t / 0.4f);
            value = (std::sin(TwoPi * frequency * vibrato * t) +
                     0.12f * std::sin(TwoPi * 2 * frequency * vibrato * t)) *
                    std::min(1.0f, t / 0.08f);
            break;
        }
        }
        samples[index] = value * gate;
    }
    return samples;
}

std::vector<float> Synthesizer::Sweep(float startFrequency, float endFrequency, float seconds,
                                      float brightness) {
    auto count = static_cast<std::size_t>(seconds * Sound::SampleRate);
    std::vector<float> samples(count);
    float phase = 0;
    for (std::size_t index = 0; index < count; ++index) {
        float progress = static_cast<float>(index) / static_cast<float>(count);
        // Moves by equal ratios, so the pitch glides evenly: 200 to 800 Hz passes 400 at the
        // middle. Both frequencies must be above zero.
        float frequency = startFrequency * std::pow(endFrequency / startFrequency, progress);
        // Summing small steps keeps the wave continuous while the frequency changes.
        phase += TwoPi * frequency / Sound::SampleRate;
        float envelope = std::sin(std::numbers::pi_v<float> * progress);
        samples[index] = (std::sin(phase) + brightness * std::sin(2 * phase)) * envelope;
    }
    return samples;
}

std::vector<float> Synthesizer::Noise(std::uint64_t seed, float seconds) {
    Random random(seed);
    std::vector<float> samples(static_cast<std::size_t>(seconds * Sound::SampleRate));
    for (float& sample : samples) {
        sample = random.Uniform(-1, 1);
    }
    return samples;
}

void Synthesizer::LowPass(std::vector<float>& samples, float cutoff, bool circular) {
    float factor = OnePoleFactor(cutoff);
    float state = 0;
    if (circular) {
        // A first pass only settles the filter on the end of the clip, so the start continues from it.
        for (float sample : samples) {
            state += factor * (sample - state);
        }
    }
    for (float& sample : samples) {
        state += factor * (sample - state);
        sample = state;
    }
}

// Keeps what the low pass removes, by subtracting a filtered copy. The copy is needed because
// LowPass overwrites its argument.
void Synthesizer::HighPass(std::vector<float>& samples, float cutoff, bool circular) {
    std::vector<float> low = samples;
    LowPass(low, cutoff, circular);
    for (std::size_t index = 0; index < samples.size(); ++index) {
        samples[index] -= low[index];
    }
}
