/*
 * Synthesizes the game's melodies, ambiences and effects and writes them as WAV files through the
 * output folder. Generate opens the audio section and then passes it one finished Sound after
 * another. Both melodies come from Progression with different chords, tunes and voices, while the
 * other sounds are layered by hand from notes, sweeps and filtered noise. Looping sounds pass true
 * as the last argument of Mix and of the filters, and one-shot effects pass false.
 */
#include "AudioGenerator.h"

#include "Random.h"
#include "Synthesizer.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Voice = Synthesizer::Voice;
constexpr float TwoPi = 2 * std::numbers::pi_v<float>;
// The common level handed to Normalize; ambiences, tap and whoosh use a fraction of it to sit
// below the melodies.
constexpr float Peak = 0.8f;

// Four bars of a chord progression, each chord held for a bar under an arpeggio of its notes.
Sound Progression(const std::vector<std::vector<int>>& chords, const std::vector<int>& tune, float barSeconds,
                  Voice arpeggioVoice, Voice tuneVoice) {
    // The number of chords sets the length: four bars of 2 seconds make the 8 second loop named in
    // the file descriptions.
    Sound sound(barSeconds * static_cast<float>(chords.size()));
    float step = barSeconds / 8;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        float start = barSeconds * static_cast<float>(bar);
        const std::vector<int>& chord = chords[bar];
        for (int note : chord) {
            sound.Mix(Synthesizer::Note(Voice::Pad, Synthesizer::Frequency(note), barSeconds * 0.9f), start,
                      0.12f, true);
        }
        // The bass plays an octave below the chord's first note, so chords are listed with their
        // root first: 60 becomes 48. A chord must not be empty, since its first note and its size
        // are both used.
        sound.Mix(
            Synthesizer::Note(Voice::Bass, Synthesizer::Frequency(chord.front() - 12), barSeconds * 0.8f),
            start, 0.35f, true);
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Cycles through the chord and rises an octave for the second half of the bar. For 60,
            // 64, 67 the eighths are 60, 64, 67, 60, 76, 79, 72, 76.
            int note = chord[static_cast<std::size_t>(eighth) % chord.size()] + (eighth >= 4 ? 12 : 0);
            sound.Mix(Synthesizer::Note(arpeggioVoice, Synthesizer::Frequency(note), step * 0.9f),
                      start + step * static_cast<float>(eighth), 0.16f, true);
        }
    }
    // The tune: one note per quarter bar; 0 is a rest.
    float quarter = barSeconds / 4;
    // A tune needs four entries per chord to fill the loop, so four bars take 16. Entry 5 of a 2
    // second bar starts at 2.5 seconds.
    for (std::size_t index = 0; index < tune.size(); ++index) {
        if (tune[index] != 0) {
            sound.Mix(Synthesizer::Note(tuneVoice, Synthesizer::Frequency(tune[index]), quarter * 0.95f),
                      quarter * static_cast<float>(index), 0.22f, true);
        }
    }
    // Normalizing after all the mixing means the levels above matter only relative to each other.
    sound.Normalize(Peak);
    return sound;
}

} // namespace

AudioGenerator::AudioGenerator(OutputFolder& output) : _output(output) {}

void AudioGenerator::Generate() {
    // The section is opened before any sound is written. The lengths in the descriptions are plain
    // text, so they must be updated by hand when a sound's duration changes.
    _output.BeginSection("Audio",
                         "16-bit PCM mono WAV at 22050 Hz. Melodies and ambiences loop without a seam.");
    _output.WriteSound("audio/melody_0.wav", CalmMelody(),
                       "calm melody, 8 s loop: plucked arpeggios over C, Am, F, G");
    _output.WriteSound("audio/melody_1.wav", MysteryMelody(),
                       "mysterious melody, 8 s loop: bells and a flute over Am, F, Dm, E");
    _output.WriteSound("audio/ambience_0.wav", SeaAmbience(),
                       "sea ambience, 6 s loop: waves rolling in and out");
    _output.WriteSound("audio/ambience_1.wav", ForestAmbience(),
                       "forest ambience, 6 s loop: soft wind and bird calls");
    _output.WriteSound("audio/effect_tap.wav", Tap(), "short soft tap");
    _output.WriteSound("audio/effect_coin.wav", Coin(), "two-note coin chime");
    _output.WriteSound("audio/effect_whoosh.wav", Whoosh(), "airy whoosh");
    _output.WriteSound("audio/effect_door.wav", Door(), "door creaking open and closing with a thud");
}

Sound AudioGenerator::CalmMelody() {
    // MIDI notes: C major, A minor, F major, G major around middle C.
    return Progression({{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
                       {76, 74, 72, 74, 76, 0, 72, 0, 72, 69, 72, 0, 71, 74, 79, 0}, 2.0f, Voice::Pluck,
                       Voice::Pluck);
}

Sound AudioGenerator::MysteryMelody() {
    return Progression({{57, 60, 64}, {53, 57, 60}, {50, 53, 57}, {52, 56, 59}},
                       {69, 0, 72, 71, 69, 0, 65, 0, 65, 67, 69, 0, 68, 0, 64, 0}, 2.0f, Voice::Bell,
                       Voice::Flute);
}

Sound AudioGenerator::SeaAmbience() {
    const float seconds = 6;
    Sound sound(seconds);
    std::vector<float> rumble = Synthesizer::Noise(11, seconds);
    Synthesizer::LowPass(rumble, 400, true);
    // A second pass makes the cut above 400 Hz steeper, leaving a deeper rumble.
    Synthesizer::LowPass(rumble, 400, true);
    std::vector<float> hiss = Synthesizer::Noise(12, seconds);
    Synthesizer::HighPass(hiss, 2500, true);
    std::vector<float> mix(rumble.size());
    for (std::size_t index = 0; index < mix.size(); ++index) {
        float t = static_cast<float>(index) / Sound::SampleRate;
        // Two waves per loop; the hiss of foam peaks just after each crest.
        float swell = 0.5f - 0.5f * std::cos(TwoPi * 2 * t / seconds);
        // The 0.4 second delay puts the foam's peak at 1.9 seconds, and cubing narrows it: a
        // half-height value of 0.5 drops to 0.125.
        float foam = std::pow(0.5f - 0.5f * std::cos(TwoPi * 2 * (t - 0.4f) / seconds), 3.0f);
        // The rumble's gain runs from 0.9 between waves to 3 at a crest, so it never dies away,
        // whereas the hiss falls to nothing.
        mix[index] = rumble[index] * (0.3f + 0.7f * swell) * 3 + hiss[index] * foam * 0.6f;
    }
    sound.Mix(mix, 0, 1, true);
    sound.Normalize(Peak * 0.8f);
    return sound;
}

Sound AudioGenerator::ForestAmbience() {
    const float seconds = 6;
    Sound sound(seconds);
    std::vector<float> wind = Synthesizer::Noise(21, seconds);
    Synthesizer::LowPass(wind, 700, true);
    for (std::size_t index = 0; index < wind.size(); ++index) {
        float t = static_cast<float>(index) / Sound::SampleRate;
        // One full sine cycle moves the gain between 0.9 and 2.1 and brings it back to 1.5 where
        // the loop restarts.
        wind[index] *= 1.5f + std::sin(TwoPi * t / seconds) * 0.6f;
    }
    sound.Mix(wind, 0, 1, true);
    Random random(22);
    for (int call = 0; call < 7; ++call) {
        // Calls may start anywhere in the loop, even so late that a following chirp, 0.11 seconds
        // on, lies past its end. All values come from one generator in turn, so an added or
        // removed draw changes the calls after it.
        float start = random.Uniform(0, seconds);
        float pitch = random.Uniform(2200, 3600);
        for (int chirp = 0; chirp < random.Integer(2, 4); ++chirp) {
            sound.Mix(Synthesizer::Sweep(pitch, pitch * random.Uniform(1.2f, 1.6f), 0.07f, 0.2f),
                      start + static_cast<float>(chirp) * 0.11f, 0.35f, true);
        }
    }
    sound.Normalize(Peak * 0.7f);
    return sound;
}

Sound AudioGenerator::Tap() {
    Sound sound(0.15f);
    std::vector<float> click = Synthesizer::Noise(31, 0.006f);
    sound.Mix(click, 0, 0.4f, false);
    std::vector<float> ping = Synthesizer::Note(Voice::Bell, 1320, 0.01f);
    sound.Mix(ping, 0, 0.6f, false);
    // The fade comes before normalizing, so the final level is measured on the sound as it will be
    // heard.
    sound.FadeOut(0.1f);
    sound.Normalize(Peak * 0.7f);
    return sound;
}

Sound AudioGenerator::Coin() {
    Sound sound(0.7f);
    sound.Mix(Synthesizer::Note(Voice::Bell, Synthesizer::Frequency(83), 0.06f), 0, 0.5f, false);
    // Note 88 is five semitones above 83, a rise of a fourth from about 988 to 1319 Hz. It enters
    // at 0.08 seconds and is given the longer decay value, so it carries the chime.
    sound.Mix(Synthesizer::Note(Voice::Bell, Synthesizer::Frequency(88), 0.3f), 0.08f, 0.6f, false);
    sound.FadeOut(0.4f);
    sound.Normalize(Peak);
    return sound;
}

Sound AudioGenerator::Whoosh() {
    const float seconds = 0.6f;
    Sound sound(seconds);
    std::vector<float> air = Synthesizer::Noise(41, seconds);
    std::vector<float> filtered(air.size());
    float low = 0;
    float band = 0;
    for (std::size_t index = 0; index < air.size(); ++index) {
        float progress = static_cast<float>(index) / static_cast<float>(air.size());
        // A sweeping two-pole filter: the cutoff rises and falls with the gust.
        float cutoff = 300 + 2500 * std::sin(std::numbers::pi_v<float> * progress);
        // Converts the cutoff to the filter's step per sample: about 0.09 at 300 Hz and 0.78 at
        // the 2800 Hz peak.
        float factor = 2 * std::sin(std::numbers::pi_v<float> * cutoff / Sound::SampleRate);
        // low and band carry the filter's state between samples, and the order matters: low uses
        // the previous band, high uses the new low, and band then uses that high. The 0.6 is the
        // damping that limits the resonance.
        low += factor * band;
        float high = air[index] - low - 0.6f * band;
        band += factor * high;
        // The band output is kept, under a half sine that starts from silence and returns to it.
        filtered[index] = band * std::sin(std::numbers::pi_v<float> * progress);
    }
    sound.Mix(filtered, 0, 1, false);
    sound.Normalize(Peak * 0.8f);
    return sound;
}

Sound AudioGenerator::Door() {
    const float seconds = 1.2f;
    Sound sound(seconds);
    // The creak: a rough, wavering low saw tone while the door swings.
    std::vector<float> creak(static_cast<std::size_t>(0.7f * Sound::SampleRate));
    float phase = 0;
    for (std::size_t index = 0; index < creak.size(); ++index) {
        float t = static_cast<float>(index) / Sound::SampleRate;
        float frequency = 180 + 60 * std::sin(TwoPi * 3.3f * t) + 40 * t;
        // Phase is accumulated in cycles because the frequency keeps changing; computing it from
        // time times frequency would distort the pitch.
        phase += frequency / Sound::SampleRate;
        // The fractional part of the phase becomes a ramp from -1 to 1: a phase of 2.75 gives 0.5.
        float saw = 2 * (phase - std::floor(phase)) - 1;
        // A half sine opens and closes the creak over its 0.7 seconds, and a 23 Hz flutter between
        // 0.2 and 1 makes it rough. The 0.7 must match the buffer's length above.
        creak[index] =
            saw * std::sin(std::numbers::pi_v<float> * t / 0.7f) * (0.6f + 0.4f * std::sin(TwoPi * 23 * t));
    }
    Synthesizer::LowPass(creak, 1800, false);
    sound.Mix(creak, 0, 0.6f, false);
    std::vector<float> thud(static_cast<std::size_t>(0.4f * Sound::SampleRate));
    for (std::size_t index = 0; index < thud.size(); ++index) {
        float t = static_cast<float>(index) / Sound::SampleRate;
        // The decay leaves under half a percent after 0.4 seconds, so the buffer can end there
        // without an audible click.
        thud[index] = std::sin(TwoPi * 70 * t) * std::exp(-t * 14);
    }
    std::vector<float> knock = Synthesizer::Noise(51, 0.05f);
    Synthesizer::LowPass(knock, 900, false);
    // The thud and the knock start together just after the creak ends at 0.7 seconds, and the thud
    // finishes at 1.15, inside the 1.2 second sound.
    sound.Mix(thud, 0.75f, 1, false);
    sound.Mix(knock, 0.75f, 1.5f, false);
    sound.Normalize(Peak);
    return sound;
}
