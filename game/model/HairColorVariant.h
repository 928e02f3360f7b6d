#pragma once

#include "engine/math/Color.h"
#include "game/model/NamedEntry.h"

#include <string>

namespace varmo {

class ContentNode;

// One colour of a hairstyle: its front and back pictures (content keys) and the tint shown on its swatch.
struct HairColorVariant : NamedEntry {
    std::string sprite;     // sprite key
    std::string backSprite; // sprite key
    engine::Color color;    // tint of the colour swatch
};

// JSON form: an object with the members of NamedEntry and "sprite", "backSprite", "color".
void ReadContent(const ContentNode& node, HairColorVariant& target);

} // namespace varmo
