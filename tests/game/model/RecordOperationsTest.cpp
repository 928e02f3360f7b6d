/*
 * Pins small rules of three record types: which constructor argument becomes which text of a
 * TranslateLine and what makes two lines equal, which book name QuizQuestion gives for an index,
 * and when a CosmeticEntry counts as owned. The tests are independent, and the book names run as a
 * parameterised table.
 */
#include "game/model/CosmeticEntry.h"
#include "game/model/QuizQuestion.h"
#include "game/model/TranslateLine.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace varmo {
namespace {

TEST(TranslateLine, AKeyAloneIsItsOwnRussianTextAndHasNoOtherLanguage) {
    const TranslateLine line("Глава");
    EXPECT_EQ(line.keyText, "Глава");
    EXPECT_EQ(line.russianText, "Глава");
    EXPECT_EQ(line.englishText, "");
    EXPECT_EQ(line.spanishText, "");
}

TEST(TranslateLine, TheFourTextConstructorTakesTheKeyLast) {
    const TranslateLine line("Глава", "Chapter", "Capítulo", "key");
    EXPECT_EQ(line.keyText, "key");
    EXPECT_EQ(line.russianText, "Глава");
    EXPECT_EQ(line.englishText, "Chapter");
    EXPECT_EQ(line.spanishText, "Capítulo");
}

TEST(TranslateLine, LinesWithTheSameKeyAreEqualWhateverTheirTranslations) {
    EXPECT_EQ(TranslateLine("a", "b", "c", "Глава"), TranslateLine("x", "y", "z", "Глава"));
    EXPECT_NE(TranslateLine("Глава"), TranslateLine("глава"));
}

struct BookIndexCase {
    int index;
    std::string bookId;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BookIndexCase.
void PrintTo(const BookIndexCase& value, std::ostream* os) {
    *os << value.index;
}

class ConvertBookIndex : public testing::TestWithParam<BookIndexCase> {};

TEST_P(ConvertBookIndex, NamesTheQuizBook) {
    EXPECT_EQ(QuizQuestion::ConvertBookIndex(GetParam().index), GetParam().bookId);
}

// Indexes 0 to 4 each have a name. Both 5 and -1 fall back to "Amber Gate", the name at 0.
INSTANTIATE_TEST_SUITE_P(Indexes, ConvertBookIndex,
                         testing::Values(BookIndexCase{0, "Amber Gate"}, BookIndexCase{1, "Grey Tide"},
                                         BookIndexCase{2, "Silver Owl"}, BookIndexCase{3, "Quiet Heir"},
                                         BookIndexCase{4, "Almanac"}, BookIndexCase{5, "Amber Gate"},
                                         BookIndexCase{-1, "Amber Gate"}));

TEST(CosmeticEntry, OnlyCrystalItemsNeedToBeBought) {
    CosmeticEntry item;
    item.currency = Currency::Money;
    EXPECT_TRUE(item.IsOwned());
    item.currency = Currency::Free;
    EXPECT_TRUE(item.IsOwned());
    // The item has not been bought yet, so this case relies on isBought starting out false.
    item.currency = Currency::Crystal;
    EXPECT_FALSE(item.IsOwned());
    item.isBought = true;
    EXPECT_TRUE(item.IsOwned());
}

} // namespace
} // namespace varmo
