#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Character counting and cutting on UTF-8 text. A character here is one code point; a cut always falls
// between characters, never inside one. Text from outside may be malformed, so it is made valid first.
class Utf8Text {
public:
    // The text with every malformed sequence replaced by U+FFFD.
    static std::string Valid(std::string_view text);
    // How many characters valid text holds.
    static int CharacterCount(std::string_view text);
    // The byte offset where character `index` starts (the text's size past the end; 0 below the start).
    static std::size_t ByteOffset(std::string_view text, int index);
    // The first `count` characters.
    static std::string_view Prefix(std::string_view text, int count) {
        return text.substr(0, ByteOffset(text, count));
    }
};

} // namespace engine
