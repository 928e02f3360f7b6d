/*
 * Converts integer lists, pair lists, flags and binary numbers to and from their stored text, and
 * picks the text shown for the stored language. Both list readers share one splitter and one
 * decimal parser, but a bad piece makes the int list reader throw while the pair reader skips it.
 * Translation finds a row through TranslationContext, selects the language's column and then
 * resolves markup, which also happens to source text that has no row. Nothing is cached here.
 */
#include "game/extensions/DataConvertExtentions.h"

#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/FormatError.h"
#include "game/extensions/TranslationContext.h"
#include "game/extensions/WholeNumber.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utf8cpp/utf8.h>

namespace varmo {

namespace {

constexpr char Bar = '|';

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
// Unlike std::isspace, the test ignores the locale and accepts negative char values.
bool IsNumberSpace(char character) {
    return character == ' ' || (character >= '\t' && character <= '\r');
}

// The standard decimal conversion: optional sign, spaces around the number, digits only, 32 bits.
std::optional<int> TryParseDecimal(std::string_view text) {
    while (!text.empty() && IsNumberSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsNumberSpace(text.back())) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // With the plus already removed, "+-5" would otherwise go on as "-5" and be read as a
        // valid number.
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    return ParseWholeNumber<int>(text);
}

// Gives one piece more than there are separators, so "1||2" yields "1", "" and "2", and empty text
// yields one empty piece. The pieces are views into text and must not outlive its storage.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t stop = text.find(separator, start);
        if (stop == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
}

// The markup that translated texts may carry, resolved after every lookup.
std::string ApplyMarkup(std::string text) {
    DataConvertExtentions::ReplaceAll(text, "<br>", "\r\n");
    DataConvertExtentions::ReplaceAll(text, "<q>", "\"");
    DataConvertExtentions::ReplaceAll(text, "<ws>", " ");
    DataConvertExtentions::ReplaceAll(text, "<?>", "");
    DataConvertExtentions::ReplaceAll(text, "<!>", "");
    return text;
}

// Read from the store on every call, so a language change applies from the next lookup. Store()
// throws when no store is bound.
std::string StoredLanguage() {
    return PlayerPrefsHandler::Store().GetString(PlayerPrefsHandler::LANGUAGE_STR);
}

// The row's text in the stored language; a language other than the three codes keeps the source text.
std::string SelectLanguage(const TranslateLine& line, std::string_view source) {
    // The selected column is returned as it is: an empty translation shows as empty text and does
    // not fall back to the source.
    const std::string language = StoredLanguage();
    if (language == "Eng") {
        return line.englishText;
    }
    if (language == "Rus") {
        return line.russianText;
    }
    if (language == "Esp") {
        return line.spanishText;
    }
    return std::string(source);
}

// The result points into the chapter translation and is null when there is no chapter or no row.
const TranslateLine* FindChapterLine(std::string_view value, int nodeId) {
    const auto& chapter = TranslationContext::ChapterTranslation();
    if (!chapter) {
        return nullptr;
    }
    // Texts without a node index are searched by their source text, and the first match wins.
    if (nodeId == -1) {
        for (const TranslateLine& line : chapter->regularText) {
            if (line.keyText == value) {
                return &line;
            }
        }
        return nullptr;
    }
    // Here the node index alone decides; value is not compared with the row's key text.
    auto found = chapter->translateLines.find(nodeId);
    return found == chapter->translateLines.end() ? nullptr : &found->second;
}

} // namespace

std::vector<int> DataConvertExtentions::BarredStringToIntArray(std::string_view text) {
    std::vector<int> numbers;
    // Splitting empty text would give one empty piece, which is not a number, so the empty list is
    // handled first.
    if (text.empty()) {
        return numbers;
    }
    for (std::string_view piece : SplitAt(text, Bar)) {
        std::optional<int> number = TryParseDecimal(piece);
        if (!number) {
            throw FormatError(
                fmt::format("\"{}\" in the list \"{}\" is not a 32-bit decimal integer", piece, text));
        }
        numbers.push_back(*number);
    }
    return numbers;
}

std::string DataConvertExtentions::IntArrayToBarredString(const std::vector<int>& numbers) {
    return fmt::format("{}", fmt::join(numbers, "|"));
}

std::vector<bool> DataConvertExtentions::StringToBoolArray(std::string_view text) {
    std::vector<bool> flags;
    flags.reserve(text.size());
    for (char character : text) {
        flags.push_back(character == '1');
    }
    return flags;
}

std::string DataConvertExtentions::BoolArrayToString(const std::vector<bool>& flags) {
    std::string text;
    text.reserve(flags.size());
    for (bool flag : flags) {
        text += flag ? '1' : '0';
    }
    return text;
}

std::string DataConvertExtentions::IntToBinaryString(int number, int length) {
    std::string digits;
    // Works on an unsigned copy, with negative numbers taken as 0. For number 6 and length 5 the
    // loop builds "011", padding makes it "01100" and the reversal gives "00110".
    for (auto remaining = static_cast<unsigned>(number > 0 ? number : 0); remaining != 0; remaining >>= 1) {
        digits.push_back((remaining & 1U) != 0 ? '1' : '0');
    }
    // The loop adds nothing for 0, so this keeps the result at one digit even when length is 0.
    if (digits.empty()) {
        digits.push_back('0');
    }
    // Compared as signed numbers, so a negative length adds no padding instead of becoming a huge
    // count.
    if (static_cast<int>(digits.size()) < length) {
        digits.append(static_cast<std::size_t>(length) - digits.size(), '0');
    }
    // Built least significant digit first; the padding zeros end up in front.
    std::reverse(digits.begin(), digits.end());
    return digits;
}

int DataConvertExtentions::BinaryStringToInt(std::string_view text) {
    if (text.empty()) {
        throw FormatError("an empty text is not a binary number");
    }
    std::uint64_t value = 0;
    for (char digit : text) {
        if (digit != '0' && digit != '1') {
            throw FormatError(fmt::format("\"{}\" is not a binary number", text));
        }
        value = (value << 1) | static_cast<std::uint64_t>(digit - '0');
        // Checked after each digit, so value is below 2^32 before every shift and cannot overflow
        // 64 bits. Leading zeros do not count towards the limit.
        if (value > UINT32_MAX) {
            throw FormatError(fmt::format("\"{}\" has more than 32 binary digits", text));
        }
    }
    // The top bit becomes the sign: 32 ones give -1.
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

IntDictionary DataConvertExtentions::BarredStringToIntDict(std::string_view text) {
    IntDictionary dictionary;
    if (text.empty()) {
        return dictionary;
    }
    for (std::string_view piece : SplitAt(text, Bar)) {
        std::vector<std::string_view> parts = SplitAt(piece, ':');
        // Drops pieces such as "7" and "1:2:3", so "1:2|7|3:4" still yields its two good pairs.
        if (parts.size() != 2) {
            continue;
        }
        std::optional<int> key = TryParseDecimal(parts[0]);
        std::optional<int> value = TryParseDecimal(parts[1]);
        if (key && value) {
            dictionary.Set(*key, *value);
        }
    }
    return dictionary;
}

std::string DataConvertExtentions::IntDictToBarredString(const IntDictionary& dictionary) {
    std::string text;
    for (const auto& [key, value] : dictionary) {
        if (!text.empty()) {
            text += Bar;
        }
        text += fmt::format("{0}:{1}", key, value);
    }
    return text;
}

std::string DataConvertExtentions::FillBarredString(std::string_view original,
                                                    std::string_view fillingValue) {
    // Returns before any parsing, so a malformed original does not throw on this path.
    if (fillingValue.find(Bar) == std::string_view::npos) {
        return std::string(original);
    }
    std::vector<int> stored = BarredStringToIntArray(original);
    const std::vector<int> defaults = BarredStringToIntArray(fillingValue);
    // Starts at the stored length: "5|6" filled from "1|2|3" becomes "5|6|3". A stored list longer
    // than the default keeps its extra elements, and an empty one takes the whole default.
    for (std::size_t position = stored.size(); position < defaults.size(); ++position) {
        stored.push_back(defaults[position]);
    }
    return IntArrayToBarredString(stored);
}

std::string DataConvertExtentions::CropString(std::string_view text, int size) {
    if (size < 0) {
        throw std::invalid_argument("CropString: the size must not be negative");
    }
    const auto limit = static_cast<std::size_t>(size);
    std::size_t units = 0;
    // The end iterator doubles as "no cut found yet".
    std::string_view::const_iterator cut = text.end();
    for (auto position = text.begin(); position != text.end();) {
        auto characterStart = position;
        // Advances position by one whole character and throws on malformed UTF-8, even when the
        // text is short enough to keep.
        const std::uint32_t codePoint = utf8::next(position, text.end());
        const std::size_t width = codePoint > 0xFFFF ? 2 : 1;
        // Only the first character that overflows the limit sets the cut. With size 2, "a"
        // followed by a two-unit emoji is cut before the emoji and gives "a...".
        if (cut == text.end() && units + width > limit) {
            cut = characterStart;
        }
        units += width;
    }
    // A text of exactly size units is not below the limit: "Hello" with size 5 has no cut, yet
    // still gets the dots and line break.
    if (units < limit) {
        return std::string(text);
    }
    return std::string(text.begin(), cut) + "...\n";
}

std::string DataConvertExtentions::Translate(std::string_view value) {
    const TranslateLine* line = TranslationContext::FindGlobalLine(value);
    return ApplyMarkup(line != nullptr ? SelectLanguage(*line, value) : std::string(value));
}

std::string DataConvertExtentions::TranslateNodeText(std::string_view value, int nodeId) {
    const TranslateLine* line = FindChapterLine(value, nodeId);
    return ApplyMarkup(line != nullptr ? SelectLanguage(*line, value) : std::string(value));
}

std::string DataConvertExtentions::TranslateMacros(const McNameMacross& macross) {
    const std::string language = StoredLanguage();
    if (language == "Rus") {
        return ApplyMarkup(macross.rusValue);
    }
    if (language == "Esp") {
        return ApplyMarkup(macross.espValue);
    }
    // An unset language ends up here in English, whereas SelectLanguage would return the source
    // text.
    return ApplyMarkup(macross.engValue);
}

std::string DataConvertExtentions::Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // A non-blank character exists at this point, so the backward search cannot fail. For "  abc "
    // first is 2 and the last is 4, giving 3 characters.
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

void DataConvertExtentions::ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position, so the loop below would never finish.
    if (from.empty()) {
        return;
    }
    std::size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        // Stepping over the inserted text lets "a" be replaced by "aa" without matching its own
        // output forever.
        position += to.size();
    }
}

} // namespace varmo
