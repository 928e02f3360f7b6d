#pragma once

#include <vector>

// A mono clip of float samples in -1..1 at a fixed rate. Looping clips mix with wrap-around, so a
// note that rings past the end continues at the start and the loop has no seam.
class Sound {
public:
    static constexpr int SampleRate = 22050;

    explicit Sound(float seconds);

    // Adds the part starting at the time; with wrap, what runs past the end continues at the start.
    void Mix(const std::vector<float>& part, float startSeconds, float volume, bool wrap);
    // Fades the last seconds down to silence, so a one-shot whose tail was cut ends without a click.
    void FadeOut(float seconds);
    // Scales so that the loudest sample reaches the peak.
    void Normalize(float peak);
    const std::vector<float>& Samples() const { return _samples; }

private:
    std::vector<float> _samples;
};
