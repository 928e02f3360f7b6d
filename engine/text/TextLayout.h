#pragma once

#include "engine/text/TextRun.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;
class FontLibrary;

// Runs broken into lines at word boundaries and measured, in pixels with y down from the block's top-left.
// Lines break at spaces, at newlines, and inside a word only when the word alone is wider than the line.
// Spaces at which a line was broken are left out; their characters still count.
class TextLayout {
public:
    struct Segment {
        std::size_t run = 0; // index into the runs
        std::string text;    // empty for a sprite
        int x = 0;           // from the line's start
        int width = 0;
        int top = 0; // from the line's top: glyph boxes hang from the line's baseline, sprites stand on it
        int height = 0;
        int firstCharacter = 0;
        int characterCount = 0;
    };
    struct Line {
        std::vector<Segment> segments;
        int top = 0;
        int width = 0;
        int height = 0;
        int ascent = 0;
    };

    // Run sizes are multiplied by sizeScale (auto-size); a negative wrapWidth never wraps.
    TextLayout(const std::vector<TextRun>& runs, FontLibrary& fonts, float sizeScale, int wrapWidth);

    // The whole pixel size a run of this size is drawn at.
    static int PixelSize(float size, float sizeScale);

    const std::vector<Line>& Lines() const { return _lines; }
    // The widest line and the sum of line heights.
    int Width() const { return _width; }
    int Height() const { return _height; }
    int CharacterCount() const { return _characterCount; }

private:
    enum class TokenKind { Word, Space, Newline, Sprite };
    struct Token {
        TokenKind kind;
        std::size_t run;
        std::string text;
        int width;
        int firstCharacter;
        int characterCount;
    };

    const Font& FontOf(std::size_t run) const;
    void Tokenize();
    void BreakLines(int wrapWidth);
    void PlaceLongWord(std::size_t first, std::size_t last, int wrapWidth);
    // The most characters of text (count of them) whose width is at most room.
    static int FittingCharacters(const Font& font, std::string_view text, int count, int room);
    void Append(Token token);
    void FinishLine(std::size_t runForEmptyLine);
    int SpriteHeight(std::size_t run) const;

    const std::vector<TextRun>& _runs;
    FontLibrary& _fonts;
    float _sizeScale;
    std::vector<Token> _tokens;
    std::vector<Token> _current;
    int _currentWidth = 0;
    bool _currentHasContent = false;
    std::vector<Line> _lines;
    int _width = 0;
    int _height = 0;
    int _characterCount = 0;
};

} // namespace engine
