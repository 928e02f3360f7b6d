#pragma once

#include "OutputFolder.h"

// Writes the full-screen art overlays (a base picture plus layers that follow the reader's choices:
// one per main-character skin, one per companion variant) and the onboarding pictures.
class IllustrationGenerator {
public:
    explicit IllustrationGenerator(OutputFolder& output);

    void Generate();

private:
    void GenerateArts();
    void GenerateOnboarding();

    OutputFolder& _output;
};
