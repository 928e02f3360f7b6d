#pragma once

#include "Color.h"

#include <vector>

// The shared colours of the demo art, so that characters, scenes and icons agree with each other.
class Palette {
public:
    // Light, medium and deep, in the order of the skin indexes.
    static const std::vector<Color>& SkinTones();
    // Chestnut, raven and honey, in the order of the hair colour indexes.
    static const std::vector<Color>& HairColors();
    // The line colour that belongs to a fill: a darker, cooler version of it.
    static Color LineFor(Color fill);
    // Dark brown ink for the facial features.
    static Color FeatureInk();
};
