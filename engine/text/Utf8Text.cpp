/*
 * Finds character boundaries in UTF-8 by skipping continuation bytes, so counting and cutting take
 * one pass without decoding. Both rely on well-formed input, which Valid provides.
 */
#include "engine/text/Utf8Text.h"

#include <iterator>
#include <utf8cpp/utf8.h>

namespace engine {

namespace {
// Every byte of a valid sequence but its first has the bit pattern 10xxxxxx.
constexpr bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}
} // namespace

std::string Utf8Text::Valid(std::string_view text) {
    if (utf8::is_valid(text.begin(), text.end())) {
        return std::string(text);
    }
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    return valid;
}

int Utf8Text::CharacterCount(std::string_view text) {
    int count = 0;
    for (char byte : text) {
        count += IsContinuation(byte) ? 0 : 1;
    }
    return count;
}

std::size_t Utf8Text::ByteOffset(std::string_view text, int index) {
    if (index <= 0) {
        return 0;
    }
    int seen = 0;
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        // The index is compared before seen grows, and only at a character's first byte: in "aéb",
        // index 2 matches at byte offset 3.
        if (!IsContinuation(text[offset]) && seen++ == index) {
            return offset;
        }
    }
    return text.size();
}

} // namespace engine
