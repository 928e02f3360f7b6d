/*
 * Pins how JSON values turn into database texts and integers, and which values end in a
 * FormatError instead of a number.
 */
#include "game/backend/DatabaseValue.h"

#include "game/extensions/FormatError.h"

#include <gtest/gtest.h>
#include <string>

namespace varmo {
namespace {

using nlohmann::json;

TEST(DatabaseValue, TextKeepsTextsAndWritesIntegralNumbersInTheInvariantForm) {
    EXPECT_EQ(DatabaseValue::ToText("1|2"), "1|2");
    EXPECT_EQ(DatabaseValue::ToText(""), "");
    EXPECT_EQ(DatabaseValue::ToText(-7), "-7");
    EXPECT_EQ(DatabaseValue::ToText(5.0), "5") << "another client's 5.0 is the record's 5";
    EXPECT_EQ(DatabaseValue::ToText(2.5), "2.5");
    EXPECT_EQ(DatabaseValue::ToText(nullptr), "");
}

TEST(DatabaseValue, IntegersComeFromNumbersOrDecimalTexts) {
    EXPECT_EQ(DatabaseValue::ToInteger(12), 12);
    EXPECT_EQ(DatabaseValue::ToInteger("-3"), -3);
    EXPECT_EQ(DatabaseValue::ToInteger(4.0), 4);
}

class NotAnInteger : public ::testing::TestWithParam<json> {};

TEST_P(NotAnInteger, IsRefused) {
    EXPECT_THROW(DatabaseValue::ToInteger(GetParam()), FormatError);
}

// 4294967296 is 2^32 and the text 99999999999 is larger still, so neither fits 32 bits, whichever
// form it comes in. 2.5 is refused although 4.0 passes as 4, and null is refused here although
// ToText gives it a text.
INSTANTIATE_TEST_SUITE_P(Values, NotAnInteger,
                         ::testing::Values(json("12a"), json(""), json("1|2"), json(2.5), json(4294967296LL),
                                           json("99999999999"), json(true), json(nullptr),
                                           json::object({{"a", 1}})));

} // namespace
} // namespace varmo
