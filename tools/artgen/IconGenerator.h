#pragma once

#include "OutputFolder.h"

// Writes the interface icons, the inventory item pictures and the knowledge pictures.
class IconGenerator {
public:
    explicit IconGenerator(OutputFolder& output);

    void Generate();

private:
    OutputFolder& _output;
};
