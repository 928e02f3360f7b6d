#include "platform/database/DatabasePath.h"

#include "platform/database/DatabaseException.h"
#include "platform/database/DatabaseKeyOrder.h"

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

TEST(DatabasePathTest, ASingleKeyMayNotHoldASlash) {
    std::string reason;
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
    EXPECT_TRUE(data.IsWithin(data));
    EXPECT_FALSE(DatabasePath::Parse("users/u10").IsWithin(DatabasePath::Parse("users/u1")))
        << "containment is by whole keys, not by text prefix";
    EXPECT_TRUE(DatabasePath().IsRoot());
    EXPECT_TRUE(DatabasePath().Parent().IsRoot());
    EXPECT_EQ(DatabasePath().Key(), "");
}

TEST(DatabaseKeyOrderTest, IntegerKeysFirstInNumericOrderThenTextsInByteOrder) {
    std::vector<std::string> keys{"b", "10", "a", "9", "01", "-3", "2147483648", "B", "0", "-0"};
    std::sort(keys.begin(), keys.end(), DatabaseKeyOrder());
    const std::vector<std::string> expected{"-3", "0", "9", "10", "-0", "01", "2147483648", "B", "a", "b"};
    EXPECT_EQ(keys, expected);
}

} // namespace
