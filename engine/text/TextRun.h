#pragma once

#include "engine/math/Color.h"
#include "engine/text/FontStyle.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

class Sprite;

// A stretch of text in one look, or one inline sprite: what rich-text parsing yields and layout consumes.
struct TextRun {
    std::string text; // valid UTF-8; empty for a sprite
    std::shared_ptr<Sprite> sprite;
    FontStyle style = FontStyle::Regular;
    float size = 0.0f;
    // A colour tag's colour; without one the run takes the widget's colour.
    std::optional<Color> color;

    bool SameLook(const TextRun& other) const {
        return style == other.style && size == other.size && color == other.color;
    }
};

} // namespace engine
