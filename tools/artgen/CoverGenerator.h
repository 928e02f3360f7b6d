#pragma once

#include "OutputFolder.h"

// Writes the covers of the five catalogue books and a second season picture for each.
class CoverGenerator {
public:
    explicit CoverGenerator(OutputFolder& output);

    void Generate();

private:
    OutputFolder& _output;
};
