#pragma once

#include <span>
#include <string>

namespace platform {

// Bytes written as lower-case hexadecimal, two characters a byte: tokens and digests as text.
class HexText {
public:
    static std::string Of(std::span<const unsigned char> bytes);
};

} // namespace platform
