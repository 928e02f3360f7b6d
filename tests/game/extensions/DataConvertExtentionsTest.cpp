/*
 * Pins down the text conversions the game relies on: barred number lists, flag strings, binary
 * numbers, key and value pairs, cropping and translation, together with range moving and index
 * validation. Most of them are plain functions from input to output and are driven by case tables.
 * Translation also depends on shared state, namely the bound settings store that holds the
 * language and the tables set in TranslationContext. The translation fixture therefore sets up
 * both before a test and resets both afterwards.
 */
#include "game/extensions/DataConvertExtentions.h"

#include "engine/core/Log.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/FormatError.h"
#include "game/extensions/TranslationContext.h"
#include "game/model/TriggerEntry.h"
#include "platform/settings/MemorySettingsStore.h"

#include <climits>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace varmo {
namespace {

using Convert = DataConvertExtentions;

struct BarredListCase {
    std::string text;
    std::vector<int> numbers;
};

// gtest finds this overload through the argument's namespace and uses it to name the failing case;
// without it the struct would be dumped as raw bytes.
void PrintTo(const BarredListCase& value, std::ostream* os) {
    *os << "\"" << value.text << "\"";
}

class BarredIntListReading : public testing::TestWithParam<BarredListCase> {};

TEST_P(BarredIntListReading, ReadsEveryPieceInOrder) {
    EXPECT_EQ(Convert::BarredStringToIntArray(GetParam().text), GetParam().numbers);
}

// Blanks before a number, a plus sign and leading zeros are accepted, so " 7 |+3|\t-4" gives 7, 3
// and -4. Empty text stands for an empty list, not for one malformed piece.
INSTANTIATE_TEST_SUITE_P(Texts, BarredIntListReading,
                         testing::Values(BarredListCase{"", {}}, BarredListCase{"5", {5}},
                                         BarredListCase{"-1|2", {-1, 2}},
                                         BarredListCase{"0|0|0|0|0", {0, 0, 0, 0, 0}},
                                         BarredListCase{" 7 |+3|\t-4", {7, 3, -4}},
                                         BarredListCase{"2147483647|-2147483648", {INT_MAX, INT_MIN}},
                                         BarredListCase{"007", {7}}));

class BarredIntListRefusal : public testing::TestWithParam<std::string> {};

TEST_P(BarredIntListRefusal, ThrowsFormatError) {
    EXPECT_THROW(Convert::BarredStringToIntArray(GetParam()), FormatError);
}

// A piece must be one whole decimal int. Empty text alone is a valid list, but once there is a bar
// the pieces on both sides need digits, so "1|" throws. 2147483648 is one above INT_MAX and is
// refused rather than wrapped.
INSTANTIATE_TEST_SUITE_P(Texts, BarredIntListRefusal,
                         testing::Values("1||2", "|", "1|", " ", "a", "1.5", "0x1", "+-1", "1 2",
                                         "2147483648", "-2147483649", "99999999999"));

TEST(BarredIntListWriting, JoinsWithBarsAndNothingForNoNumbers) {
    EXPECT_EQ(Convert::IntArrayToBarredString({}), "");
    EXPECT_EQ(Convert::IntArrayToBarredString({5}), "5");
    EXPECT_EQ(Convert::IntArrayToBarredString({-1, 0, INT_MIN}), "-1|0|-2147483648");
}

TEST(BitString, ReadsOnlyOneAsSetAndWritesBack) {
    // Unlike the number lists, a flag string does not throw on a foreign character: the x simply
    // reads as false.
    EXPECT_EQ(Convert::StringToBoolArray("1x0"), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(Convert::StringToBoolArray("").empty());
    EXPECT_EQ(Convert::BoolArrayToString({true, false, true, true}), "1011");
    EXPECT_EQ(Convert::BoolArrayToString({}), "");
}

struct BinaryCase {
    // Zero and negative numbers have no digits of their own to write, so -4 at width 3 gives "000"
    // and cannot be read back.
    int number;
    // A minimum width, not an exact one.
    int length;
    std::string text;
};

void PrintTo(const BinaryCase& value, std::ostream* os) {
    *os << value.number << " at width " << value.length;
}

class BinaryStringWriting : public testing::TestWithParam<BinaryCase> {};

TEST_P(BinaryStringWriting, PadsButNeverCuts) {
    EXPECT_EQ(Convert::IntToBinaryString(GetParam().number, GetParam().length), GetParam().text);
}

// 5 is 101 in base two: width 5 pads it to 00101, while width 2 leaves all three digits. Zero at
// width 0 still yields one digit, so the result is not empty.
INSTANTIATE_TEST_SUITE_P(Numbers, BinaryStringWriting,
                         testing::Values(BinaryCase{0, 3, "000"}, BinaryCase{-4, 3, "000"},
                                         BinaryCase{5, 2, "101"}, BinaryCase{5, 5, "00101"},
                                         BinaryCase{5, 4, "0101"}, BinaryCase{0, 0, "0"},
                                         BinaryCase{INT_MAX, 0, std::string(31, '1')}));

struct BinaryReadCase {
    std::string text;
    int number;
};

void PrintTo(const BinaryReadCase& value, std::ostream* os) {
    *os << "\"" << value.text << "\"";
}

class BinaryStringReading : public testing::TestWithParam<BinaryReadCase> {};

TEST_P(BinaryStringReading, ReadsBaseTwoWithTwosComplement) {
    EXPECT_EQ(Convert::BinaryStringToInt(GetParam().text), GetParam().number);
}

// The digits are taken as a 32-bit pattern, so thirty-two ones are -1 and a one with 31 zeros is
// INT_MIN. Leading zeros do not count towards the 32, which is why the last case may have 33
// digits.
INSTANTIATE_TEST_SUITE_P(Texts, BinaryStringReading,
                         testing::Values(BinaryReadCase{"0101", 5}, BinaryReadCase{"0", 0},
                                         BinaryReadCase{"000", 0}, BinaryReadCase{std::string(32, '1'), -1},
                                         BinaryReadCase{"1" + std::string(31, '0'), INT_MIN},
                                         BinaryReadCase{"0" + std::string(32, '1'), -1}));

TEST(BinaryStringReading, RefusesOtherDigitsEmptyTextAndOverflow) {
    EXPECT_THROW(Convert::BinaryStringToInt("012"), FormatError);
    EXPECT_THROW(Convert::BinaryStringToInt("1 "), FormatError);
    EXPECT_THROW(Convert::BinaryStringToInt(""), FormatError);
    // A one followed by 32 zeros needs 33 bits, so it overflows, unlike the 33-digit case above
    // that starts with a zero.
    EXPECT_THROW(Convert::BinaryStringToInt("1" + std::string(32, '0')), FormatError);
}

TEST(BinaryString, RoundTripsFlagsAtTheNodeWidth) {
    // The int 6 cannot remember the leading zero of 0110. Writing it back at width 4 pads 110 to
    // 0110 again, which keeps the flags at their positions.
    const std::string flags = Convert::IntToBinaryString(Convert::BinaryStringToInt("0110"), 4);
    EXPECT_EQ(flags, "0110");
    EXPECT_EQ(Convert::StringToBoolArray(flags), (std::vector<bool>{false, true, true, false}));
}

TEST(PairList, SkipsMalformedPiecesAndKeepsTheLastValueOfARepeatedKey) {
    // "bad" has no colon and "3:4:5" has one too many, so both are dropped without an exception.
    // The later 1:9 then replaces 1:2.
    EXPECT_EQ(Convert::BarredStringToIntDict("1:2|bad|3:4:5|1:9"), (IntDictionary{{1, 9}}));
    EXPECT_EQ(Convert::BarredStringToIntDict(""), IntDictionary{});
    // Each piece here lacks a key, a value or a readable number on one side, and a half-read pair
    // is not stored.
    EXPECT_EQ(Convert::BarredStringToIntDict("||:|1:|:2|x:1|1:y"), IntDictionary{});
    EXPECT_EQ(Convert::BarredStringToIntDict(" 2 : -3 "), (IntDictionary{{2, -3}}));
}

TEST(PairList, KeepsTheFirstPositionOfARepeatedKeyWhenWritingBack) {
    // Writing 3:5 over 3:1 changes the value in place, so key 3 stays ahead of key 1 instead of
    // moving to the end.
    IntDictionary read = Convert::BarredStringToIntDict("3:1|1:2|3:5");
    EXPECT_EQ(Convert::IntDictToBarredString(read), "3:5|1:2");
}

TEST(PairList, WritesInInsertionOrder) {
    IntDictionary dictionary;
    dictionary.Set(5, 1);
    dictionary.Set(2, 7);
    dictionary.Set(-1, 0);
    EXPECT_EQ(Convert::IntDictToBarredString(dictionary), "5:1|2:7|-1:0");
    EXPECT_EQ(Convert::IntDictToBarredString(IntDictionary{}), "");
}

struct FillCase {
    std::string original;
    std::string fillingValue;
    std::string expected;
};

void PrintTo(const FillCase& value, std::ostream* os) {
    *os << "\"" << value.original << "\" from \"" << value.fillingValue << "\"";
}

class FillBarredStringCases : public testing::TestWithParam<FillCase> {};

TEST_P(FillBarredStringCases, ExtendsWithTheDefaultsTail) {
    EXPECT_EQ(Convert::FillBarredString(GetParam().original, GetParam().fillingValue), GetParam().expected);
}

// The default only supplies positions the original lacks: "1|2" against "0|0|0|7" keeps 1 and 2
// and takes the tail 0|7. A longer original is not cut. A default without a bar is not treated as
// a list, so the original comes back untouched, even when empty. Filling rewrites the numbers,
// which is how " 1| +2" loses its blank and plus sign.
INSTANTIATE_TEST_SUITE_P(Lists, FillBarredStringCases,
                         testing::Values(FillCase{"1|2", "0|0|0|7", "1|2|0|7"}, FillCase{"", "0|0", "0|0"},
                                         FillCase{"4", "0", "4"}, FillCase{"1|2|3", "0|0", "1|2|3"},
                                         FillCase{"", "5", ""}, FillCase{"Ann", "", "Ann"},
                                         FillCase{" 1| +2", "0|0|0", "1|2|0"},
                                         FillCase{"1|2|3|4|5|6", "0|0|0|0|0", "1|2|3|4|5|6"},
                                         FillCase{"1|2", "0|0|0|0|0", "1|2|0|0|0"}));

TEST(FillBarredString, RefusesAMalformedListWhenTheDefaultIsAList) {
    // With a barred default both texts are parsed as lists, so a gap in either one throws.
    EXPECT_THROW(Convert::FillBarredString("1||2", "0|0"), FormatError);
    EXPECT_THROW(Convert::FillBarredString("1|2", "0||0"), FormatError);
}

struct CropCase {
    std::string text;
    // Counted in UTF-16 code units, so an emoji uses up two and a Cyrillic letter one.
    int size;
    std::string expected;
};

void PrintTo(const CropCase& value, std::ostream* os) {
    *os << "\"" << value.text << "\" at " << value.size;
}

class CropStringCases : public testing::TestWithParam<CropCase> {};

// The crop sets in when the length reaches the size, not only beyond it: 25 letters at 25 lose
// nothing but still gain the dots and line break, while 24 letters stay as they are. A character
// that would be split is dropped whole, so "ab😀cd" at 3 keeps just "ab". Even empty text at size 0
// gets the suffix.
TEST_P(CropStringCases, CutsAtWholeCharacters) {
    EXPECT_EQ(Convert::CropString(GetParam().text, GetParam().size), GetParam().expected);
}

// "😀" is one character of two UTF-16 code units; "П" is one code unit in two UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(Texts, CropStringCases,
                         testing::Values(CropCase{std::string(24, 'a'), 25, std::string(24, 'a')},
                                         CropCase{std::string(25, 'a'), 25, std::string(25, 'a') + "...\n"},
                                         CropCase{std::string(26, 'a'), 25, std::string(25, 'a') + "...\n"},
                                         CropCase{"Привет, мир", 6, "Привет...\n"},
                                         CropCase{"Привет", 7, "Привет"},
                                         CropCase{"Привет", 6, "Привет...\n"},
                                         CropCase{"ab😀cd", 3, "ab...\n"}, CropCase{"ab😀cd", 4, "ab😀...\n"},
                                         CropCase{"ab😀cd", 7, "ab😀cd"}, CropCase{"ab😀cd", 6, "ab😀cd...\n"},
                                         CropCase{"😀", 1, "...\n"}, CropCase{"", 0, "...\n"},
                                         CropCase{"Глава 😀😀", 8, "Глава 😀...\n"}));

TEST(CropString, RefusesANegativeSize) {
    EXPECT_THROW(Convert::CropString("abc", -1), std::invalid_argument);
}

// Binds an in-memory store and the translation tables every translation test reads.
class TranslationTest : public testing::Test {
protected:
    void SetUp() override {
        PlayerPrefsHandler::Bind(_store);
        // The columns are key, English, Spanish, Russian. The second row for the same key must
        // stay behind the first, since a test relies on the first match winning.
        TranslationContext::SetGlobalTable({
            TranslateLine("Глава", "Chapter", "Capítulo", "Глава"),
            TranslateLine("Первая<br>строка", "First<br>line<q>", "Primera<ws>línea<?><!>",
                          "Первая<br>строка"),
            TranslateLine("Глава", "Duplicate", "Duplicado", "Глава"),
        });
        TranslateChapterClass chapter;
        // Node rows are found by their id, here 12, whereas the regular rows below are found by
        // their text.
        chapter.translateLines.emplace(12, TranslateLine("Привет", "Hello", "Hola", "Привет"));
        chapter.regularText.push_back(TranslateLine("Рассказчик", "Narrator", "Narrador", "Рассказчик"));
        TranslationContext::SetChapterTranslation(std::move(chapter));
    }

    // The bindings are static while the store is a member of the fixture, so they have to be
    // dropped before the fixture is destroyed. It also keeps these tables from reaching later
    // tests.
    void TearDown() override {
        TranslationContext::Reset();
        PlayerPrefsHandler::Reset();
    }

    void SetLanguage(const std::string& language) {
        // An empty name removes the key, which tests a player with no stored language rather than
        // one with an empty value.
        if (language.empty()) {
            _store.DeleteKey(PlayerPrefsHandler::LANGUAGE_STR);
        } else {
            _store.SetString(PlayerPrefsHandler::LANGUAGE_STR, language);
        }
    }

    platform::MemorySettingsStore _store;
};

struct LanguageCase {
    std::string language;
    std::string global;
    std::string byNodeId;
    std::string byText;
    std::string macro;
};

void PrintTo(const LanguageCase& value, std::ostream* os) {
    *os << "language \"" << value.language << "\"";
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from TranslationTest.
class TranslationByLanguage : public TranslationTest, public testing::WithParamInterface<LanguageCase> {};

TEST_P(TranslationByLanguage, PicksTheStoredLanguagesText) {
    SetLanguage(GetParam().language);
    // The columns differ from those of a table row: after the macro come Russian, English and
    // Spanish.
    const McNameMacross macro{"{hero}", "Аня", "Ann", "Ana"};
    EXPECT_EQ(Convert::Translate("Глава"), GetParam().global);
    EXPECT_EQ(Convert::TranslateNodeText("Привет", 12), GetParam().byNodeId);
    // No node has the id -1, so this row is found by its text among the regular ones.
    EXPECT_EQ(Convert::TranslateNodeText("Рассказчик", -1), GetParam().byText);
    EXPECT_EQ(Convert::TranslateMacros(macro), GetParam().macro);
}

// A missing or unknown language keeps the key text; a macro falls back to English.
INSTANTIATE_TEST_SUITE_P(Languages, TranslationByLanguage,
                         testing::Values(LanguageCase{"Eng", "Chapter", "Hello", "Narrator", "Ann"},
                                         LanguageCase{"Rus", "Глава", "Привет", "Рассказчик", "Аня"},
                                         LanguageCase{"Esp", "Capítulo", "Hola", "Narrador", "Ana"},
                                         LanguageCase{"", "Глава", "Привет", "Рассказчик", "Ann"},
                                         LanguageCase{"eng", "Глава", "Привет", "Рассказчик", "Ann"}));

TEST_F(TranslationTest, AppliesTheMarkupToTranslatedAndUntranslatedTexts) {
    SetLanguage("Eng");
    EXPECT_EQ(Convert::Translate("Первая<br>строка"), "First\r\nline\"");
    // No row matches this text, yet its markup is still replaced: <br> becomes a carriage return
    // and line feed, <q> a quotation mark, <ws> a space, and <?> and <!> vanish.
    EXPECT_EQ(Convert::Translate("a<br>b<q>c<ws>d<?>e<!>"), "a\r\nb\"c de");
    SetLanguage("Esp");
    EXPECT_EQ(Convert::Translate("Первая<br>строка"), "Primera línea");
    EXPECT_EQ(Convert::TranslateMacros(McNameMacross{"", "", "", "<q>Ana<q>"}), "\"Ana\"");
}

TEST_F(TranslationTest, MatchesKeysExactlyAndTakesTheFirstRow) {
    SetLanguage("Eng");
    EXPECT_EQ(Convert::Translate("Глава"), "Chapter");
    // A different case or a trailing blank is enough to miss the row, and the key itself is then
    // shown.
    EXPECT_EQ(Convert::Translate("глава"), "глава");
    EXPECT_EQ(Convert::Translate("Глава "), "Глава ");
}

TEST_F(TranslationTest, NodeTextWithoutARowComesBackAsTheSource) {
    SetLanguage("Eng");
    EXPECT_EQ(Convert::TranslateNodeText("Пока<br>", 13), "Пока\r\n");
    // The row for this text exists only under id 12. Asking with -1 does not search the node rows
    // by text, so the source comes back.
    EXPECT_EQ(Convert::TranslateNodeText("Привет", -1), "Привет");
    TranslationContext::ClearChapterTranslation();
    EXPECT_EQ(Convert::TranslateNodeText("Привет", 12), "Привет");
}

TEST_F(TranslationTest, AGlobalTableThatIsNotLoadedYetFindsNoRow) {
    SetLanguage("Eng");
    // This drops the tables but leaves the store bound, so the language is still known and only
    // the row is missing.
    TranslationContext::Reset();
    EXPECT_EQ(Convert::Translate("Глава<br>"), "Глава\r\n");
}

// The language is read from the store on each call, so a translated text must not be cached across
// a language change.
TEST_F(TranslationTest, ALanguageChangeTakesEffectOnTheNextCall) {
    SetLanguage("Eng");
    EXPECT_EQ(Convert::Translate("Глава"), "Chapter");
    SetLanguage("Esp");
    EXPECT_EQ(Convert::Translate("Глава"), "Capítulo");
}

TEST(TranslationWithoutStore, RefusesToGuessTheLanguage) {
    // Unbinds the store, so the outcome does not depend on the tests that ran before.
    PlayerPrefsHandler::Reset();
    TranslationContext::SetGlobalTable({TranslateLine("Глава", "Chapter", "Capítulo", "Глава")});
    // A matching row exists, so the exception comes from the missing store alone. This differs
    // from a bound store without a language, which falls back quietly.
    EXPECT_THROW(Convert::Translate("Глава"), std::logic_error);
    EXPECT_THROW(Convert::TranslateMacros(McNameMacross{}), std::logic_error);
    TranslationContext::Reset();
}

TEST(MoveRange, AppendsInOrderAndEmptiesTheSource) {
    std::vector<int> from{3, 4};
    std::vector<int> to{1, 2};
    Convert::MoveRange(from, to);
    EXPECT_EQ(to, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(from.empty());

    std::vector<int> empty;
    Convert::MoveRange(empty, to);
    EXPECT_EQ(to, (std::vector<int>{1, 2, 3, 4}));

    // Source and target are the same vector here. Appending and then clearing the source would
    // lose the numbers, so this call has to leave them alone.
    Convert::MoveRange(to, to);
    EXPECT_EQ(to, (std::vector<int>{1, 2, 3, 4}));
}

TriggerEntry Trigger(std::string name, int index) {
    TriggerEntry entry;
    entry.name = std::move(name);
    entry.index = index;
    return entry;
}

TEST(ValidateIndices, LogsEveryEntryWhoseIndexIsNotItsPosition) {
    // The capture must exist before the call, since it collects the lines logged while it is
    // alive.
    engine::LogCapture capture;
    // "key" has 5 at position 1 and "gate" repeats the 2 of "lamp" at position 3. Only those two
    // are reported: "lamp" itself is in its place.
    const std::vector<TriggerEntry> entries{Trigger("door", 0), Trigger("key", 5), Trigger("lamp", 2),
                                            Trigger("gate", 2)};
    Convert::ValidateIndices(entries);
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"Invalid index at position 1: expected 1, got 5 (name: 'key')",
                                        "Invalid index at position 3: expected 3, got 2 (name: 'gate')"}));
    // A wrong index is reported but not repaired.
    EXPECT_EQ(entries[1].index, 5);
}

} // namespace
} // namespace varmo
