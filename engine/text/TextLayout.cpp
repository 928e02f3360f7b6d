/*
 * Cuts styled runs into word, space, newline and sprite tokens, measures them and gathers them
 * into lines of positioned segments. All of this happens in the constructor: Tokenize fills the
 * token list, then BreakLines walks it and feeds the open line through Append, handing words too
 * wide for the line to PlaceLongWord. FinishLine turns the open line into segments on a shared
 * baseline and adds its height to the block. Segments name their run by index, so a reader needs
 * the same run list the layout was built from.
 */
#include "engine/text/TextLayout.h"

#include "engine/graphics/Sprite.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

TextLayout::TextLayout(const std::vector<TextRun>& runs, FontLibrary& fonts, float sizeScale, int wrapWidth)
    : _runs(runs), _fonts(fonts), _sizeScale(sizeScale) {
    Tokenize();
    BreakLines(wrapWidth);
}

int TextLayout::PixelSize(float size, float sizeScale) {
    // The floor of 1 keeps small sizes drawable: 36 at scale 0.5 gives 18, while 0.4 at scale 1
    // rounds to 0 and becomes 1.
    return std::max(1, static_cast<int>(std::lround(size * sizeScale)));
}

const Font& TextLayout::FontOf(std::size_t run) const {
    return _fonts.Get(_runs[run].style, PixelSize(_runs[run].size, _sizeScale));
}

int TextLayout::SpriteHeight(std::size_t run) const {
    return FontOf(run).Ascent();
}

void TextLayout::Tokenize() {
    // Testing single bytes is enough in UTF-8: the bytes of a multi-byte character are 0x80 or
    // above, so none is mistaken for a space, tab or newline.
    auto kindOf = [](char byte) {
        if (byte == '\n') {
            return TokenKind::Newline;
        }
        return byte == ' ' || byte == '\t' ? TokenKind::Space : TokenKind::Word;
    };
    int character = 0;
    for (std::size_t run = 0; run < _runs.size(); ++run) {
        const TextRun& source = _runs[run];
        if (source.sprite) {
            const Vector2 pixels = source.sprite->FullSize();
            // The sprite is scaled to the font's ascent with its proportions kept: at ascent 30, a
            // 64 by 32 sprite becomes 60 wide.
            int width = static_cast<int>(std::lround(SpriteHeight(run) * pixels.x / pixels.y));
            _tokens.push_back({TokenKind::Sprite, run, {}, width, character, 1});
            ++character;
            continue;
        }
        const std::string& text = source.text;
        std::size_t position = 0;
        while (position < text.size()) {
            TokenKind kind = kindOf(text[position]);
            std::size_t end = position + 1;
            // Newlines are not merged, so two in a row give two tokens and, between them, an empty
            // line.
            while (kind != TokenKind::Newline && end < text.size() && kindOf(text[end]) == kind) {
                ++end;
            }
            std::string piece = text.substr(position, end - position);
            int count = Utf8Text::CharacterCount(piece);
            if (kind == TokenKind::Space) {
                // Fonts have no tab glyph; a tab is as wide as a space.
                piece.assign(piece.size(), ' ');
            }
            int width = kind == TokenKind::Newline ? 0 : FontOf(run).Width(piece);
            _tokens.push_back({kind, run, std::move(piece), width, character, count});
            // Numbering continues from run to run, so spaces later dropped at a line's end leave a
            // gap and don't shift the characters after them.
            character += count;
            position = end;
        }
    }
    _characterCount = character;
}

void TextLayout::BreakLines(int wrapWidth) {
    bool wrap = wrapWidth >= 0;
    std::size_t index = 0;
    while (index < _tokens.size()) {
        const Token& token = _tokens[index];
        if (token.kind == TokenKind::Newline) {
            FinishLine(token.run);
            ++index;
            continue;
        }
        if (token.kind == TokenKind::Space) {
            // No width check here: spaces may reach past the wrap width, since FinishLine drops
            // them if the line ends there.
            Append(token);
            ++index;
            continue;
        }
        // A word runs up to the next space or newline, across changes of look.
        std::size_t end = index;
        int wordWidth = 0;
        while (end < _tokens.size() &&
               (_tokens[end].kind == TokenKind::Word || _tokens[end].kind == TokenKind::Sprite)) {
            wordWidth += _tokens[end].width;
            ++end;
        }
        // With a wrap width of 100, 60 already used and a word of 50, 110 is too much and the word
        // starts a new line. A line holding only spaces is not closed, which would leave an empty
        // line above the word.
        if (wrap && _currentHasContent && _currentWidth + wordWidth > wrapWidth) {
            FinishLine(token.run);
        }
        // Tested again because FinishLine resets the width to 0; what is still too wide now has to
        // be split.
        if (wrap && _currentWidth + wordWidth > wrapWidth) {
            PlaceLongWord(index, end, wrapWidth);
        } else {
            for (std::size_t part = index; part < end; ++part) {
                Append(_tokens[part]);
            }
        }
        index = end;
    }
    // Closes the line still open at the end. Text ending in a newline therefore gets an empty last
    // line, while no tokens at all give no lines.
    if (!_tokens.empty()) {
        FinishLine(_tokens.back().run);
    }
}

void TextLayout::PlaceLongWord(std::size_t first, std::size_t last, int wrapWidth) {
    for (std::size_t index = first; index < last; ++index) {
        // A copy, because the token is shortened below as its head is placed.
        Token token = _tokens[index];
        if (token.kind == TokenKind::Sprite) {
            if (_currentHasContent && _currentWidth + token.width > wrapWidth) {
                FinishLine(token.run);
            }
            Append(std::move(token));
            continue;
        }
        const Font& font = FontOf(token.run);
        while (token.characterCount > 0) {
            if (_currentWidth + token.width <= wrapWidth) {
                Append(std::move(token));
                break;
            }
            // The most characters that still fit; widths grow with every character.
            int fitting = 0;
            int low = 1;
            // The whole token has just failed to fit, so the search stops one character short of
            // it.
            int high = token.characterCount - 1;
            while (low <= high) {
                int middle = (low + high) / 2;
                if (_currentWidth + font.Width(Utf8Text::Prefix(token.text, middle)) <= wrapWidth) {
                    fitting = middle;
                    low = middle + 1;
                } else {
                    high = middle - 1;
                }
            }
            if (fitting == 0) {
                if (_currentHasContent) {
                    FinishLine(token.run);
                    // Tries the same characters again on the fresh line.
                    continue;
                }
                // A line holds at least one character, however narrow the box.
                fitting = 1;
            }
            // Fitting counts characters, while the string is cut by bytes, and the two differ
            // outside ASCII.
            std::size_t cut = Utf8Text::ByteOffset(token.text, fitting);
            std::string head = token.text.substr(0, cut);
            int headWidth = font.Width(head);
            Append({TokenKind::Word, token.run, std::move(head), headWidth, token.firstCharacter, fitting});
            token.text.erase(0, cut);
            token.firstCharacter += fitting;
            token.characterCount -= fitting;
            token.width = font.Width(token.text);
            // The line stays open after the last part, so whatever follows the word can continue
            // on it.
            if (token.characterCount > 0) {
                FinishLine(token.run);
            }
        }
    }
}

void TextLayout::Append(Token token) {
    _currentWidth += token.width;
    _currentHasContent = _currentHasContent || token.kind != TokenKind::Space;
    _current.push_back(std::move(token));
}

void TextLayout::FinishLine(std::size_t runForEmptyLine) {
    while (!_current.empty() && _current.back().kind == TokenKind::Space) {
        _current.pop_back();
    }
    Line line;
    for (Token& token : _current) {
        // Neighbouring text of one run becomes one segment: "Hello", a space and "world" join into
        // 11 characters. A sprite has empty text, so nothing is joined onto it.
        bool joins = !line.segments.empty() && token.kind != TokenKind::Sprite &&
                     !line.segments.back().text.empty() && line.segments.back().run == token.run;
        if (joins) {
            line.segments.back().text += token.text;
            line.segments.back().characterCount += token.characterCount;
        } else {
            Segment segment;
            segment.run = token.run;
            segment.text = std::move(token.text);
            segment.width = token.width;
            segment.firstCharacter = token.firstCharacter;
            segment.characterCount = token.characterCount;
            line.segments.push_back(std::move(segment));
        }
    }
    int descent = 0;
    int skip = 0;
    for (const Segment& segment : line.segments) {
        const Font& font = FontOf(segment.run);
        line.ascent = std::max(line.ascent, font.Ascent());
        descent = std::max(descent, font.Descent());
        skip = std::max(skip, font.LineSkip());
    }
    // An empty line has no segments to measure and takes its height from the run given by the
    // caller.
    if (line.segments.empty()) {
        const Font& font = FontOf(runForEmptyLine);
        line.ascent = font.Ascent();
        descent = font.Descent();
        skip = font.LineSkip();
    }
    line.height = std::max(skip, line.ascent + descent);
    // Shaped as a whole, a joined segment can be a little narrower than its words were apart (kerning).
    int x = 0;
    for (Segment& segment : line.segments) {
        const Font& font = FontOf(segment.run);
        segment.x = x;
        if (segment.text.empty()) {
            segment.height = SpriteHeight(segment.run);
        } else {
            segment.width = font.Width(segment.text);
            segment.height = font.Ascent() + font.Descent();
        }
        // With a line ascent of 40, text whose ascent is 20 starts at 20, and a sprite 20 high
        // also starts at 20, its foot on the baseline.
        segment.top = segment.text.empty() ? line.ascent - segment.height : line.ascent - font.Ascent();
        x += segment.width;
    }
    line.width = x;
    line.top = _height;
    _height += line.height;
    _width = std::max(_width, line.width);
    _lines.push_back(std::move(line));
    _current.clear();
    _currentWidth = 0;
    _currentHasContent = false;
}

} // namespace engine
