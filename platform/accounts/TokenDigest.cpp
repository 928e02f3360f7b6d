/*
 * Hashes a token with one OpenSSL call and passes the digest on as hexadecimal text, or throws.
 */
#include "platform/accounts/TokenDigest.h"

#include "platform/device/HexText.h"

#include <openssl/evp.h>
#include <stdexcept>

namespace platform {

std::string TokenDigest::Of(std::string_view token) {
    // Sized for the largest digest; SHA-256 fills 32 bytes, so just size bytes are passed on.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(token.data(), token.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return HexText::Of(std::span<const unsigned char>(digest, size));
}

} // namespace platform
