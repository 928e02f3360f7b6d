#pragma once

#include "engine/math/Vector2.h"
#include "engine/text/FontStyle.h"

#include <memory>
#include <string>

namespace engine {

class SpriteAtlas;

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
// Text that does not fit its box is drawn beyond it (Overflow), or cut at the box (Truncate): lines that do
// not fit the height whole are left out, and without wrapping lines are cut at the sides.
enum class TextOverflow { Overflow, Truncate };

// Everything that decides how a text is shaped and drawn into its texture; equal settings give equal
// results, which is what the shaper's cache relies on. Sizes are in canvas units (one unit is one pixel of
// the rendered texture).
struct TextSettings {
    std::string text;
    bool richText = true;
    // Inline sprites are looked up here, or in the default atlas when this is null.
    std::shared_ptr<const SpriteAtlas> spriteAtlas;
    float fontSize = 36.0f;
    FontStyle style = FontStyle::Regular;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wrapping = true;
    TextOverflow overflow = TextOverflow::Overflow;
    // Picks the largest whole font size in the range that fits the box (the smallest when none does); size
    // tags scale with it.
    bool autoSize = false;
    float minimumFontSize = 10.0f;
    float maximumFontSize = 72.0f;
    Vector2 boxSize;

    bool operator==(const TextSettings&) const = default;
};

} // namespace engine
