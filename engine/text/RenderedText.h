#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/text/FontStyle.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite;
class Texture;

// A shaped and rasterised text: one texture holding all its glyphs and the pieces to draw from it.
struct RenderedText {
    // One drawn stretch: glyphs of one look on one line (a rectangle of the text's texture),
    // or one inline sprite. Pieces keep what they were shaped from so a typing effect can cut one at a
    // character.
    struct Piece {
        // Where it is drawn, in units from the box's lower-left corner (y up).
        Rect area;
        // Into the text's texture, or the sprite's own coordinates.
        Rect uv;
        std::shared_ptr<Sprite> sprite;
        // Glyphs without a colour tag take the widget's colour; tagged glyphs and sprites keep their own.
        bool tinted = true;
        int firstCharacter = 0;
        int characterCount = 0;
        // Where the shaped glyphs start before any cut at the box, and what they were shaped from.
        float glyphsStartX = 0.0f;
        std::string text;
        FontStyle style = FontStyle::Regular;
        int pixelSize = 0;
    };

    // Null when nothing visible was drawn (empty text, or only sprites).
    std::shared_ptr<Texture> texture;
    std::vector<Piece> pieces;
    // Characters of the text without its tags; an inline sprite counts as one.
    int characterCount = 0;
    int lineCount = 0;
    // The font size used (auto-size picks it) and the size of the laid-out lines, before any truncation.
    float fontSize = 0.0f;
    Vector2 contentSize;
};

} // namespace engine
