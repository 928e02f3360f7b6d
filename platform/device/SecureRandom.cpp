/*
 * Turns bytes from OpenSSL's generator into hexadecimal or alphanumeric text. Both text forms draw
 * through Bytes, so a generator failure throws out of them too.
 */
#include "platform/device/SecureRandom.h"

#include "platform/device/HexText.h"

#include <openssl/rand.h>
#include <stdexcept>
#include <string_view>

namespace platform {

namespace {
constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
} // namespace

std::vector<unsigned char> SecureRandom::Bytes(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    // RAND_bytes reports success as 1 and nothing else. A count of zero skips the call and gives
    // an empty vector.
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("The system's random generator failed");
    }
    return bytes;
}

std::string SecureRandom::HexToken(std::size_t count) {
    return HexText::Of(Bytes(count));
}

std::string SecureRandom::AlphanumericId(std::size_t length) {
    // Bytes at or above the largest multiple of the alphabet size are dropped, so no character is favoured.
    constexpr unsigned limit = 256 - 256 % alphabet.size();
    std::string id;
    id.reserve(length);
    // With 62 characters the limit is 248: byte 247 maps to 247 % 62 = 61, the final '9', while
    // 248 to 255 are skipped, so a further round may be needed to fill the id.
    while (id.size() < length) {
        for (unsigned char byte : Bytes(length)) {
            if (byte < limit && id.size() < length) {
                id += alphabet[byte % alphabet.size()];
            }
        }
    }
    return id;
}

} // namespace platform
