#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Random secrets from the system's cryptographic generator: passwords, salts, session tokens, user ids.
class SecureRandom {
public:
    // Throws std::runtime_error when the generator fails; a secret is never made from weaker randomness.
    static std::vector<unsigned char> Bytes(std::size_t count);
    // count random bytes as lower-case hexadecimal (2 * count characters).
    static std::string HexToken(std::size_t count);
    // length characters from [A-Za-z0-9], each uniformly chosen (a user id that is also a valid path key).
    static std::string AlphanumericId(std::size_t length);
};

} // namespace platform
