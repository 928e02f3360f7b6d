#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// Turns passwords into salted PBKDF2-HMAC-SHA256 hashes and checks passwords against them, so that the
// accounts store never holds a password, only what cannot be turned back into one. Each hash keeps its own
// salt and iteration count, so raising the count later leaves older hashes valid. Thread-safe.
class PasswordHasher {
public:
    // What the accounts store keeps of a password.
    struct SaltedHash {
        std::vector<unsigned char> salt;
        std::int64_t iterations = 0;
        std::vector<unsigned char> digest;
    };

    // The count recommended today for PBKDF2-HMAC-SHA256; tests pass a small one to stay fast.
    static constexpr std::int64_t defaultIterations = 600000;

    explicit PasswordHasher(std::int64_t iterations = defaultIterations);

    // A fresh random salt each time: equal passwords give different hashes.
    SaltedHash Hash(std::string_view password) const;
    // Compares in constant time, so the time taken tells nothing about how much of the digest matched.
    static bool Verify(std::string_view password, const SaltedHash& stored);

private:
    static std::vector<unsigned char> Derive(std::string_view password,
                                             const std::vector<unsigned char>& salt, std::int64_t iterations);

    std::int64_t _iterations;
};

} // namespace platform
