#pragma once

#include "engine/text/FontStyle.h"
#include "engine/text/TextRun.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteAtlas;

// Reads rich text into runs. Tags: <b>, <i>, <color=#RRGGBB> or <color=#RRGGBBAA>, <size=N> (or N%),
// inline sprites <sprite=N> and <sprite name="x"> from an atlas, and <noparse>...</noparse> around text taken
// as it stands. Tags nest; a closing tag ends the innermost open tag of its kind and one with none open is
// dropped. Anything else in angle brackets (unknown tags, bad values, sprites the atlas lacks) stays text.
class RichTextParser {
public:
    static std::vector<TextRun> Parse(std::string_view text, FontStyle style, float size,
                                      const SpriteAtlas* atlas);
    // The text as one run, tags and all (rich text off).
    static std::vector<TextRun> Plain(std::string_view text, FontStyle style, float size);
    // Text from outside (a player's name) made safe to put into rich text: it shows as typed, never as tags.
    static std::string Escape(std::string_view text);
};

} // namespace engine
