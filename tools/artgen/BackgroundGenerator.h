#pragma once

#include "OutputFolder.h"

// Writes the stage backgrounds (every scene in each panning width class), the plain effect
// backgrounds and the small chapter pictures made from the same scenes.
class BackgroundGenerator {
public:
    explicit BackgroundGenerator(OutputFolder& output);

    void Generate();

private:
    OutputFolder& _output;
};
