/*
 * Pins down which texts are valid database paths, how paths relate to each other and how keys are
 * ordered. Two parameterised suites feed texts to Parse, one for reserved characters and empty
 * segments, the other for size, depth and control characters. Plain tests then cover the length of
 * error messages, single keys, parents and containment, and last the comparator that sorts keys.
 */
#include "platform/database/DatabasePath.h"

#include "platform/database/DatabaseException.h"
#include "platform/database/DatabaseKeyOrder.h"
#include "support/CaseNames.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using platform::DatabaseError;
using platform::DatabaseException;
using platform::DatabaseKeyOrder;
using platform::DatabasePath;

struct PathCase {
    const char* text;
    bool valid;
};

class DatabasePathSegmentTest : public ::testing::TestWithParam<PathCase> {};

// Valid texts only have to parse. A refused one must throw InvalidPath and name the path in its
// message.
TEST_P(DatabasePathSegmentTest, RefusesEmptySegmentsAndReservedCharacters) {
    const PathCase& testCase = GetParam();
    if (testCase.valid) {
        EXPECT_NO_THROW(DatabasePath::Parse(testCase.text));
        return;
    }
    try {
        DatabasePath::Parse(testCase.text);
        FAIL() << "accepted " << testCase.text;
    } catch (const DatabaseException& error) {
        EXPECT_EQ(error.Error(), DatabaseError::InvalidPath);
        EXPECT_NE(std::string(error.what()).find(testCase.text), std::string::npos)
            << "the message names the refused path: " << error.what();
    }
}

// Spaces, letters outside ASCII and a leading minus are allowed. The dot is reserved, so ".." is
// refused as a key and does not step up a level. A slash at either end, or two in a row, makes an
// empty segment.
INSTANTIATE_TEST_SUITE_P(Segments, DatabasePathSegmentTest,
                         ::testing::Values(PathCase{"users", true}, PathCase{"users/u1/data/crystal", true},
                                           PathCase{"priceTable/US", true}, PathCase{"Android version", true},
                                           PathCase{"ключ-ü_9", true}, PathCase{"-1", true},
                                           PathCase{"", false}, PathCase{"users//data", false},
                                           PathCase{"/users", false}, PathCase{"users/", false},
                                           PathCase{"a.b", false}, PathCase{"..", false},
                                           PathCase{"a#b", false}, PathCase{"a$b", false},
                                           PathCase{"a[0]", false}, PathCase{"a]", false},
                                           PathCase{"users/../ruleCheck", false}));

// Builds a path of count one-letter keys: 3 gives "k/k/k". The first key is there before the loop,
// so 0 also gives "k".
std::string KeysJoined(std::size_t count) {
    std::string path = "k";
    for (std::size_t key = 1; key < count; ++key) {
        path += "/k";
    }
    return path;
}

struct LimitCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string path;
    bool valid;
};
using testsupport::PrintTo;

class DatabasePathLimitTest : public ::testing::TestWithParam<LimitCase> {};

// The limits of a hosted realtime database: 768-byte keys, 32 levels, no control characters.
TEST_P(DatabasePathLimitTest, HoldsTheHostedLimits) {
    if (GetParam().valid) {
        EXPECT_NO_THROW(DatabasePath::Parse(GetParam().path));
    } else {
        EXPECT_THROW(DatabasePath::Parse(GetParam().path), DatabaseException);
        // The same text must also be refused when appended to an existing path, so Child is no way
        // round the limits.
        EXPECT_THROW(DatabasePath().Child("users").Child(GetParam().path), DatabaseException);
    }
}

// Each limit is tested at its last allowed value and one past it: 768 and 769 bytes, 32 and 33
// keys. The text with a NUL gives its length, 3, as the string would otherwise end at the "a".
INSTANTIATE_TEST_SUITE_P(Limits, DatabasePathLimitTest,
                         ::testing::Values(LimitCase{"KeyOf768Bytes", std::string(768, 'a'), true},
                                           LimitCase{"KeyOf769Bytes", std::string(769, 'a'), false},
                                           LimitCase{"CyrillicKeyOver768Bytes",
                                                     [] {
                                                         std::string key;
                                                         // The limit counts bytes, not letters: in UTF-8 this
                                                         // letter takes two, so 385 of them make 770 bytes,
                                                         // just over 768.
                                                         for (int letter = 0; letter < 385; ++letter) {
                                                             key += "ж";
                                                         }
                                                         return key;
                                                     }(),
                                                     false},
                                           LimitCase{"Depth32", KeysJoined(32), true},
                                           LimitCase{"Depth33", KeysJoined(33), false},
                                           LimitCase{"Path20000KeysDeep", KeysJoined(20000), false},
                                           LimitCase{"NewLine", "a\nb", false},
                                           LimitCase{"Tab", "a\tb", false},
                                           LimitCase{"Delete", "a\x7f", false},
                                           LimitCase{"NulByte", std::string("a\0b", 3), false},
                                           LimitCase{"Escape", std::string("a\x1b") + "x", false}),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

// The path is 39,999 characters long, 20,000 keys and 19,999 slashes, so a message quoting it in
// full would be huge. It must stay under 300 characters and still name the depth limit, 32.
TEST(DatabasePathTest, ARefusedHugePathIsQuotedShortly) {
    try {
        DatabasePath::Parse(KeysJoined(20000));
        FAIL() << "accepted";
    } catch (const DatabaseException& error) {
        EXPECT_LT(std::string(error.what()).size(), 300u);
        EXPECT_NE(std::string(error.what()).find("32"), std::string::npos) << error.what();
    }
}

TEST(DatabasePathTest, ASingleKeyMayNotHoldASlash) {
    std::string reason;
    // IsValidKey reports the reason through its second argument; CheckKey turns the same refusal
    // into an exception.
    EXPECT_FALSE(DatabasePath::IsValidKey("other/data", &reason));
    EXPECT_NE(reason.find('/'), std::string::npos);
    EXPECT_THROW(DatabasePath::CheckKey("other/data"), DatabaseException);
    EXPECT_NO_THROW(DatabasePath::CheckKey("crystal"));
}

TEST(DatabasePathTest, ChildParentKeyAndContainment) {
    const DatabasePath data = DatabasePath::Parse("users/u1").Child("data");
    EXPECT_EQ(data.Text(), "users/u1/data");
    EXPECT_EQ(data.Key(), "data");
    EXPECT_EQ(data.Parent(), DatabasePath::Parse("users/u1"));
    EXPECT_TRUE(data.IsWithin(DatabasePath::Parse("users/u1")));
    // A path counts as within itself.
    EXPECT_TRUE(data.IsWithin(data));
    EXPECT_FALSE(DatabasePath::Parse("users/u10").IsWithin(DatabasePath::Parse("users/u1")))
        << "containment is by whole keys, not by text prefix";
    EXPECT_TRUE(DatabasePath().IsRoot());
    // The root is its own parent, so code that climbs with Parent must stop on IsRoot.
    EXPECT_TRUE(DatabasePath().Parent().IsRoot());
    EXPECT_EQ(DatabasePath().Key(), "");
}

// Only plainly written integers within 32 bits sort as numbers, which puts 9 before 10. "-0" and
// "01" have a needless sign or zero, and 2147483648 is one above the largest signed 32-bit value,
// so they sort as texts. Byte order then puts "-" before digits, digits before capitals and
// capitals before small letters.
TEST(DatabaseKeyOrderTest, IntegerKeysFirstInNumericOrderThenTextsInByteOrder) {
    std::vector<std::string> keys{"b", "10", "a", "9", "01", "-3", "2147483648", "B", "0", "-0"};
    std::sort(keys.begin(), keys.end(), DatabaseKeyOrder());
    const std::vector<std::string> expected{"-3", "0", "9", "10", "-0", "01", "2147483648", "B", "a", "b"};
    EXPECT_EQ(keys, expected);
}

} // namespace
