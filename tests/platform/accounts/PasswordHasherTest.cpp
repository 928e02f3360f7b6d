/*
 * Checks that a password hash carries all that is needed to verify it later: its salt, iteration
 * count and digest. Hash is called on an object that holds the count, while Verify is static and
 * takes the count from the hash.
 */
#include "platform/accounts/PasswordHasher.h"

#include <gtest/gtest.h>

namespace {

using platform::PasswordHasher;

TEST(PasswordHasherTest, VerifiesOnlyTheHashedPassword) {
    const PasswordHasher hasher(1000);
    const auto hash = hasher.Hash("secret password");
    EXPECT_EQ(hash.iterations, 1000);
    EXPECT_EQ(hash.digest.size(), 32u);
    EXPECT_TRUE(PasswordHasher::Verify("secret password", hash));
    EXPECT_FALSE(PasswordHasher::Verify("secret passwort", hash));
    EXPECT_FALSE(PasswordHasher::Verify("", hash));
}

TEST(PasswordHasherTest, EqualPasswordsGetDifferentSaltsAndDigests) {
    const PasswordHasher hasher(1000);
    const auto first = hasher.Hash("same");
    const auto second = hasher.Hash("same");
    // The salt is new for each call, so equal passwords cannot be recognised by equal digests.
    EXPECT_NE(first.salt, second.salt);
    EXPECT_NE(first.digest, second.digest);
}

TEST(PasswordHasherTest, AHashKeepsItsOwnIterationCountAndSalt) {
    auto hash = PasswordHasher(1500).Hash("pw");
    EXPECT_TRUE(PasswordHasher::Verify("pw", hash));
    auto otherCount = hash;
    // One iteration fewer, 1499 instead of 1500, already leads to a different digest.
    otherCount.iterations = 1499;
    EXPECT_FALSE(PasswordHasher::Verify("pw", otherCount));
    auto otherSalt = hash;
    // Flips the lowest bit of the first salt byte, the smallest possible change.
    otherSalt.salt[0] ^= 1;
    EXPECT_FALSE(PasswordHasher::Verify("pw", otherSalt));
    auto truncated = hash;
    // The remaining 31 bytes are all correct, so a comparison limited to the shorter length would
    // accept them.
    truncated.digest.pop_back();
    EXPECT_FALSE(PasswordHasher::Verify("pw", truncated));
}

TEST(PasswordHasherTest, TheDefaultCountIsHigh) {
    EXPECT_GE(PasswordHasher::defaultIterations, 600000);
    EXPECT_THROW(PasswordHasher(0), std::invalid_argument);
}

} // namespace
