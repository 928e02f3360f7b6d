/*
 * Turns marked-up text into runs of one look each. Parse walks from one '<' to the next: text goes
 * to RunBuilder with the look OpenTags currently gives, and a tag is tried as a literal stretch,
 * then as a sprite, then as a style tag. What is none of these is kept as visible text, so a
 * mistyped tag shows up instead of vanishing. Escape is the counterpart that makes text pass
 * through Parse unchanged.
 */
#include "engine/text/RichTextParser.h"

#include "engine/graphics/SpriteAtlas.h"
#include "engine/text/Utf8Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace engine {

namespace {

// Compared with lower-cased text, so both must stay in lower case.
constexpr std::string_view noparseOpen = "<noparse>";
constexpr std::string_view noparseClose = "</noparse>";

// Works byte by byte and keeps the length, so a position found in the result is also right in the
// original; Parse relies on this when it looks for the end of a literal stretch.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view Unquoted(std::string_view value) {
    value = Trimmed(value);
    // At least two characters are needed, or a lone quote would count as both ends. Quotes that do
    // not match are left in place.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// Accepts #RRGGBB or #RRGGBBAA, quoted or not; anything else is nullopt.
std::optional<Color> ParseHexColor(std::string_view value) {
    value = Unquoted(value);
    if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) {
        return std::nullopt;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Reads two digits per channel, starting after the '#'. "#FF8000" has 7 characters, so the
    // loop stops after three channels with 1, 128/255 and 0, and alpha keeps its 1.
    for (std::size_t channel = 0; channel * 2 + 1 < value.size(); ++channel) {
        unsigned int byte = 0;
        const char* first = value.data() + 1 + channel * 2;
        auto [end, error] = std::from_chars(first, first + 2, byte, 16);
        // Checking the end as well rejects a pair whose second character is no hex digit.
        if (error != std::errc() || end != first + 2) {
            return std::nullopt;
        }
        channels[channel] = static_cast<float>(byte) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

// A percentage is taken of the current size: "50%" at 40 gives 20, while "50" gives 50 whatever
// the size was.
std::optional<float> ParseSize(std::string_view value, float current) {
    value = Unquoted(value);
    bool percent = !value.empty() && value.back() == '%';
    if (percent) {
        value.remove_suffix(1);
    }
    float number = 0.0f;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value must be a number above zero; written as a negation, the test also rejects
    // NaN.
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || !(number > 0.0f)) {
        return std::nullopt;
    }
    return percent ? current * number / 100.0f : number;
}

std::optional<int> ParseIndex(std::string_view value) {
    value = Unquoted(value);
    int index = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
        return std::nullopt;
    }
    return index;
}

// The look that the open tags give the text at the parser's position.
class OpenTags {
public:
    OpenTags(FontStyle style, float size) : _baseStyle(style), _baseSize(size) {}

    // Tags can add to the base style but not take from it: closing a bold tag in text whose base
    // is bold leaves it bold.
    FontStyle Style() const {
        return MakeFontStyle(IsBold(_baseStyle) || _bold > 0, IsItalic(_baseStyle) || _italic > 0);
    }
    float Size() const { return _sizes.empty() ? _baseSize : _sizes.back(); }
    std::optional<Color> TagColor() const {
        return _colors.empty() ? std::nullopt : std::optional<Color>(_colors.back());
    }

    // Applies a tag's inside (between the angle brackets); false when it is no tag this parser knows.
    bool Apply(std::string_view inside) {
        if (!inside.empty() && inside.front() == '/') {
            return Close(Lower(Trimmed(inside.substr(1))));
        }
        // The name is the leading letters, and what follows must be nothing or '=' and a value:
        // "size=50%" splits into "size" and "=50%". A space after the name, as in "b ", makes it
        // no tag.
        std::size_t nameEnd = 0;
        while (nameEnd < inside.size() && std::isalpha(static_cast<unsigned char>(inside[nameEnd]))) {
            ++nameEnd;
        }
        std::string name = Lower(inside.substr(0, nameEnd));
        std::string_view rest = inside.substr(nameEnd);
        if (rest.empty()) {
            if (name == "b") {
                ++_bold;
                return true;
            }
            if (name == "i") {
                ++_italic;
                return true;
            }
            return false;
        }
        if (rest.front() != '=') {
            return false;
        }
        std::string_view value = rest.substr(1);
        if (name == "color") {
            std::optional<Color> color = ParseHexColor(value);
            // A value that cannot be read opens nothing, and the false result makes Parse show the
            // tag as text.
            if (color) {
                _colors.push_back(*color);
            }
            return color.has_value();
        }
        if (name == "size") {
            // Nested percentages multiply: from 40, two tags of 50% give 20 and then 10, and
            // closing one returns to 20.
            std::optional<float> size = ParseSize(value, Size());
            if (size) {
                _sizes.push_back(*size);
            }
            return size.has_value();
        }
        return false;
    }

private:
    // A known name returns true even with nothing open, so a stray closing tag disappears instead
    // of being shown.
    bool Close(const std::string& name) {
        auto closeOne = [](auto& depth) {
            if (depth > 0) {
                --depth;
            }
            return true;
        };
        auto popOne = [](auto& stack) {
            if (!stack.empty()) {
                stack.pop_back();
            }
            return true;
        };
        if (name == "b") {
            return closeOne(_bold);
        }
        if (name == "i") {
            return closeOne(_italic);
        }
        if (name == "color") {
            return popOne(_colors);
        }
        if (name == "size") {
            return popOne(_sizes);
        }
        return false;
    }

    FontStyle _baseStyle;
    float _baseSize;
    // Bold and italic need only a depth, while colours and sizes are stacked so that closing one
    // brings back the one around it. The four are independent, so tags may close in a different
    // order than they opened.
    int _bold = 0;
    int _italic = 0;
    std::vector<Color> _colors;
    std::vector<float> _sizes;
};

// A sprite tag: <sprite=N>, <sprite="name">, <sprite name="x"> or <sprite index=N>; null when it is none of
// these or the atlas has no such sprite.
std::shared_ptr<Sprite> ResolveSprite(std::string_view inside, const SpriteAtlas* atlas) {
    constexpr std::string_view keyword = "sprite";
    // The length test guarantees a character after the keyword, which the code below reads with
    // front(). Without an atlas a sprite tag ends up as visible text.
    if (!atlas || inside.size() <= keyword.size() || Lower(inside.substr(0, keyword.size())) != keyword) {
        return nullptr;
    }
    std::string_view rest = inside.substr(keyword.size());
    if (rest.front() == '=') {
        std::string_view value = rest.substr(1);
        // A number wins over a name, even in quotes: "12" is index 12, not a sprite called 12.
        std::optional<int> index = ParseIndex(value);
        return index ? atlas->At(*index) : atlas->Find(Unquoted(value));
    }
    // Keeps longer words that start with the keyword, such as "sprites", from passing as sprite
    // tags.
    if (!std::isspace(static_cast<unsigned char>(rest.front()))) {
        return nullptr;
    }
    rest = Trimmed(rest);
    std::size_t equals = rest.find('=');
    if (equals == std::string_view::npos) {
        return nullptr;
    }
    std::string attribute = Lower(Trimmed(rest.substr(0, equals)));
    std::string_view value = rest.substr(equals + 1);
    if (attribute == "name") {
        return atlas->Find(Unquoted(value));
    }
    if (attribute == "index") {
        std::optional<int> index = ParseIndex(value);
        return index ? atlas->At(*index) : nullptr;
    }
    return nullptr;
}

// Collects characters into runs, starting a new run whenever the look changes.
class RunBuilder {
public:
    void AddText(std::string_view text, const OpenTags& tags) {
        if (text.empty()) {
            return;
        }
        TextRun look{{}, nullptr, tags.Style(), tags.Size(), tags.TagColor()};
        // Text after a sprite starts a run of its own. Tags that change nothing do not split text:
        // an empty bold pair between two letters leaves both in one run.
        if (_runs.empty() || _runs.back().sprite || !_runs.back().SameLook(look)) {
            _runs.push_back(std::move(look));
        }
        _runs.back().text.append(text);
    }
    void AddSprite(std::shared_ptr<Sprite> sprite, const OpenTags& tags) {
        _runs.push_back({{}, std::move(sprite), tags.Style(), tags.Size(), tags.TagColor()});
    }
    // Empties the builder, so it is called once, at the end.
    std::vector<TextRun> Take() { return std::move(_runs); }

private:
    std::vector<TextRun> _runs;
};

} // namespace

// Leaves tags as they are written, but still passes the text through Utf8Text::Valid; empty text
// gives no runs.
std::vector<TextRun> RichTextParser::Plain(std::string_view text, FontStyle style, float size) {
    std::vector<TextRun> runs;
    if (!text.empty()) {
        runs.push_back({Utf8Text::Valid(text), nullptr, style, size, std::nullopt});
    }
    return runs;
}

std::vector<TextRun> RichTextParser::Parse(std::string_view source, FontStyle style, float size,
                                           const SpriteAtlas* atlas) {
    // The views below point into this string, so it has to live until the parsing ends; the runs
    // hold copies.
    std::string valid = Utf8Text::Valid(source);
    std::string_view text = valid;
    OpenTags tags(style, size);
    RunBuilder runs;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t open = text.find('<', position);
        if (open == std::string_view::npos) {
            runs.AddText(text.substr(position), tags);
            break;
        }
        // Added before the tag is looked at, so it still gets the look from before the tag.
        runs.AddText(text.substr(position, open - position), tags);
        std::size_t close = text.find('>', open + 1);
        std::size_t nextOpen = text.find('<', open + 1);
        // In "a < b <i>c</i>" the first '<' meets another '<' before any '>', so it is text and
        // the search goes on one character later, where the real tag is found.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            // A lone '<' is text.
            runs.AddText(text.substr(open, 1), tags);
            position = open + 1;
            continue;
        }
        std::string_view tag = text.substr(open, close + 1 - open);
        std::string_view inside = tag.substr(1, tag.size() - 2);
        position = close + 1;
        if (Lower(tag) == noparseOpen) {
            std::size_t end = Lower(text.substr(position)).find(noparseClose);
            // The end was found relative to position, hence the sum. Tags up to it are copied as
            // text; a stretch that is never closed runs to the end of the source.
            std::size_t literalEnd = end == std::string::npos ? text.size() : position + end;
            runs.AddText(text.substr(position, literalEnd - position), tags);
            position = end == std::string::npos ? text.size() : literalEnd + noparseClose.size();
        } else if (Lower(tag) == noparseClose) {
            // A stray end of a literal stretch, like any closing tag with nothing open.
        } else if (std::shared_ptr<Sprite> sprite = ResolveSprite(inside, atlas)) {
            // Tried before the style tags, since Apply knows no sprites and would reject the tag.
            runs.AddSprite(std::move(sprite), tags);
        } else if (!tags.Apply(inside)) {
            runs.AddText(tag, tags);
        }
    }
    return runs.Take();
}

// "a<b" becomes "a<noparse><</noparse>b", which Parse reads back as "a<b". A '>' can stay, since
// it means something only after a '<'.
std::string RichTextParser::Escape(std::string_view text) {
    // Each '<' goes into a literal stretch of its own, so nothing in the text can open a tag.
    std::string escaped;
    escaped.reserve(text.size() + 8);
    for (char character : text) {
        // Going byte by byte is enough, because in UTF-8 this byte never occurs inside a longer
        // character.
        if (character == '<') {
            escaped += "<noparse><</noparse>";
        } else {
            escaped += character;
        }
    }
    return escaped;
}

} // namespace engine
