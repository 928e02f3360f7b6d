/*
 * Edits one buffer in place: its length is fixed at construction, parts are summed in without
 * limiting, and the tail fade and peak scaling work on whatever has been mixed so far. Sums may
 * pass 1 until Normalize scales them.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>

Sound::Sound(float seconds) : _samples(static_cast<std::size_t>(std::lround(seconds * SampleRate)), 0.0f) {}

void Sound::Mix(const std::vector<float>& part, float startSeconds, float volume, bool wrap) {
    long length = static_cast<long>(_samples.size());
    long start = std::lround(startSeconds * SampleRate);
    for (std::size_t index = 0; index < part.size(); ++index) {
        long target = start + static_cast<long>(index);
        if (wrap) {
            // The second modulo lifts negative remainders: with length 100, target -3 stays -3,
            // then becomes 97.
            target = ((target % length) + length) % length;
        } else if (target < 0 || target >= length) {
            continue;
        }
        _samples[static_cast<std::size_t>(target)] += part[index] * volume;
    }
}

void Sound::FadeOut(float seconds) {
    auto length = std::min(_samples.size(), static_cast<std::size_t>(seconds * SampleRate));
    std::size_t start = _samples.size() - length;
    for (std::size_t index = 0; index < length; ++index) {
        // Reaches exactly 0 on the last sample: for length 4 the gains are 0.5625, 0.25, 0.0625
        // and 0.
        float remaining = 1 - static_cast<float>(index + 1) / static_cast<float>(length);
        _samples[start + index] *= remaining * remaining;
    }
}

void Sound::Normalize(float peak) {
    float loudest = 0;
    for (float sample : _samples) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    // A silent clip has no peak to divide by.
    if (loudest <= 0) {
        return;
    }
    for (float& sample : _samples) {
        sample *= peak / loudest;
    }
}
