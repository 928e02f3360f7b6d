/*
 * Writes each byte as its high then its low four bits: 0xa7 becomes "a7", and no bytes give an
 * empty text.
 */
#include "platform/device/HexText.h"

#include <string_view>

namespace platform {

std::string HexText::Of(std::span<const unsigned char> bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0f];
    }
    return text;
}

} // namespace platform
