/*
 * Derives a 32-byte digest from a password with OpenSSL's PBKDF2. Hash and Verify share Derive:
 * Hash gives it a new salt and the object's own count, Verify the salt and count stored with the
 * hash, so checking does not depend on the current count.
 */
#include "platform/accounts/PasswordHasher.h"

#include "platform/device/SecureRandom.h"

#include <limits>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <stdexcept>

namespace platform {

namespace {
constexpr std::size_t saltSize = 16;
constexpr std::size_t digestSize = 32;
} // namespace

PasswordHasher::PasswordHasher(std::int64_t iterations) : _iterations(iterations) {
    // OpenSSL takes the count as an int, so a larger value would not survive the cast in Derive.
    if (iterations < 1 || iterations > std::numeric_limits<int>::max()) {
        throw std::invalid_argument("The PBKDF2 iteration count must be a positive int");
    }
}

PasswordHasher::SaltedHash PasswordHasher::Hash(std::string_view password) const {
    SaltedHash hash;
    hash.salt = SecureRandom::Bytes(saltSize);
    hash.iterations = _iterations;
    hash.digest = Derive(password, hash.salt, _iterations);
    return hash;
}

bool PasswordHasher::Verify(std::string_view password, const SaltedHash& stored) {
    // The size test keeps CRYPTO_memcmp within both buffers, and a hash with impossible values
    // counts as a mismatch, not an error. Changing digestSize would make older hashes fail here.
    if (stored.iterations < 1 || stored.iterations > std::numeric_limits<int>::max() ||
        stored.digest.size() != digestSize) {
        return false;
    }
    const auto digest = Derive(password, stored.salt, stored.iterations);
    return CRYPTO_memcmp(digest.data(), stored.digest.data(), digestSize) == 0;
}

std::vector<unsigned char> PasswordHasher::Derive(std::string_view password,
                                                  const std::vector<unsigned char>& salt,
                                                  std::int64_t iterations) {
    std::vector<unsigned char> digest(digestSize);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                          static_cast<int>(digest.size()), digest.data()) != 1) {
        throw std::runtime_error("PBKDF2 failed");
    }
    return digest;
}

} // namespace platform
