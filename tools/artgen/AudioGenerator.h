#pragma once

#include "OutputFolder.h"
#include "Sound.h"

// Synthesises the demo sounds: two melodies and two ambiences that loop without a seam, and four
// short effects.
class AudioGenerator {
public:
    explicit AudioGenerator(OutputFolder& output);

    void Generate();

    static Sound CalmMelody();
    static Sound MysteryMelody();
    static Sound SeaAmbience();
    static Sound ForestAmbience();
    static Sound Tap();
    static Sound Coin();
    static Sound Whoosh();
    static Sound Door();

private:
    OutputFolder& _output;
};
