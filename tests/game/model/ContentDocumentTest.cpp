/*
 * Checks how ContentDocument turns JSON text into the game's data types and how it words its
 * refusals. Apart from one file that does not exist, the inputs are small documents built in
 * place; a test compares either the fields read or, through RefusalOf, the message of the
 * ContentFormatError. Refusals within a book are table-driven: each MalformedBookCase changes one
 * spot of the document from ValidBookData, which another test shows to be accepted, so the message
 * can be put down to that change.
 */
#include "game/model/ContentDocument.h"

#include "game/datasets/BookData.h"
#include "game/datasets/HairData.h"
#include "game/datasets/NotificationData.h"
#include "game/model/TranslateChapterClass.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace varmo {
namespace {

using nlohmann::json;

// The message of the ContentFormatError that read throws, or a note that it threw none.
std::string RefusalOf(const std::function<void()>& read) {
    // Only ContentFormatError is turned into text; an exception of another type passes through and
    // fails the calling test.
    try {
        read();
    } catch (const ContentFormatError& error) {
        return error.what();
    }
    // Matches no expected message, so a document accepted by mistake fails the comparison with
    // this text shown beside the wanted message.
    return "(accepted)";
}

// The malformed cases address this document by position, such as /book/seasons/0/chapters/0, so it
// must keep at least one season, chapter, character, genre and stat with a sprite. It is also the
// input of the plain reading test, which relies on its values.
json ValidBookData() {
    return json::parse(R"({"book": {
        "name": "Amber Gate", "visualName": "Янтарные врата", "description": "Описание",
        "genres": ["Фэнтези"],
        "seasons": [{"loadingImage": "amber/loading", "chapters": [
            {"chapterNumber": "1", "chapterName": "Начало", "chapterId": 0, "chapterImage": "amber/chapter0"}]}],
        "characters": [{"characterName": "Аня", "characterImage": "amber/ann", "chapter": 0}],
        "doYouKnow": [], "heroName": "Аня", "bookStatsType": 3, "bookInventoryType": "OnlyInventory",
        "nameMacrosses": [{"macros": "{hero}", "rusValue": "Аня", "engValue": "Ann", "espValue": "Ana"}],
        "mcStats": [{"name": "courage", "id": 0, "value": 0, "chapterVisible": 1, "visualName": "Смелость",
                     "description": "", "icon": "amber/courage", "mcStatSprite": ["amber/courage0"]}],
        "numberOfChapter": 7, "plus18": true, "rating": "4.9", "bookType": 2, "isFinished": true}})");
}

// The document gives numberOfChapter 7, plus18 true, rating "4.9", bookType 2 and isFinished true,
// yet the book must come out with 0, false, no rating, Normal and false. These values differ from
// the defaults on purpose: were they equal, the test could not tell an ignored field from one that
// was read.
TEST(ContentDocument, ReadsABookAndLeavesTheHostedFieldsToTheRules) {
    const Book book = ContentDocument::Parse<BookData>(ValidBookData().dump(), "BookData.json").book;
    EXPECT_EQ(book.name, "Amber Gate");
    ASSERT_EQ(book.seasons.size(), 1u);
    ASSERT_EQ(book.seasons[0].chapters.size(), 1u);
    EXPECT_EQ(book.seasons[0].chapters[0].chapterImage, "amber/chapter0");
    // An enumeration may be given by number or by name: bookStatsType is 3 in the document,
    // bookInventoryType is the text "OnlyInventory".
    EXPECT_EQ(book.bookStatsType, BookStatsTypeEnum::Both);
    EXPECT_EQ(book.bookInventoryType, BookInventoryTypeEnum::OnlyInventory);
    EXPECT_EQ(book.nameMacrosses.at(0).engValue, "Ann");
    // The document has no "macrosses" member at all: absence gives an empty list, while an
    // explicit null is refused in the table of malformed books.
    EXPECT_TRUE(book.macrosses.empty());
    EXPECT_EQ(book.mcStats.at(0).mcStatSprite, std::vector<std::string>{"amber/courage0"});
    EXPECT_EQ(book.numberOfChapter, 0);
    EXPECT_FALSE(book.plus18);
    EXPECT_FALSE(book.isFinished);
    EXPECT_EQ(book.bookType, BookTypeEnum::Normal);
    EXPECT_FALSE(book.rating.has_value());
}

// One edit to the valid book and the complete message it must cause. The pointer separates its
// steps with slashes, while the message writes the same place with dots and brackets:
// /book/genres/0 becomes book.genres[0].
struct MalformedBookCase {
    std::string pointer;
    json replacement; // null with remove set removes the member instead
    bool remove;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MalformedBookCase. It labels a case by its pointer alone.
void PrintTo(const MalformedBookCase& value, std::ostream* os) {
    *os << value.pointer;
}

class MalformedBook : public testing::TestWithParam<MalformedBookCase> {};

TEST_P(MalformedBook, IsRefusedWithTheFileAndTheField) {
    json document = ValidBookData();
    const json::json_pointer pointer(GetParam().pointer);
    // For /book/seasons/0/chapters/0/chapterId the parent is the chapter object and the last step
    // its key "chapterId". Erasing by key works on objects only, so a case with remove set must
    // point at a member, not at an array element.
    if (GetParam().remove) {
        document[pointer.parent_pointer()].erase(pointer.back());
    } else {
        // Assigning through the pointer also creates a member that is absent, which the
        // /book/macrosses case depends on.
        document[pointer] = GetParam().replacement;
    }
    EXPECT_EQ(RefusalOf([&] { ContentDocument::Parse<BookData>(document.dump(), "BookData.json"); }),
              GetParam().message);
}

// The numeric cases sit just past what is allowed: 2147483648 is one more than the largest 32-bit
// integer, and 4 is one more than Both (3). Texts are not converted, so "0" is no integer, and
// names are case-sensitive, so "both" is refused like an unknown number.
INSTANTIATE_TEST_SUITE_P(
    Fields, MalformedBook,
    testing::Values(
        MalformedBookCase{"/book/seasons/0/chapters", json::object(), false,
                          "BookData.json: book.seasons[0].chapters: expected an array, found an object"},
        MalformedBookCase{"/book/seasons/0/chapters/0/chapterId", nullptr, true,
                          "BookData.json: book.seasons[0].chapters[0]: missing member \"chapterId\""},
        MalformedBookCase{"/book/seasons/0/chapters/0/chapterId", 2147483648LL, false,
                          "BookData.json: book.seasons[0].chapters[0].chapterId: expected a 32-bit integer, "
                          "found 2147483648"},
        MalformedBookCase{"/book/characters/0/chapter", 1.5, false,
                          "BookData.json: book.characters[0].chapter: expected a 32-bit integer, found 1.5"},
        MalformedBookCase{
            "/book/characters/0/chapter", "0", false,
            "BookData.json: book.characters[0].chapter: expected a 32-bit integer, found a text"},
        MalformedBookCase{"/book/genres/0", 3, false,
                          "BookData.json: book.genres[0]: expected a text, found a number"},
        MalformedBookCase{
            "/book/bookStatsType", 4, false,
            "BookData.json: book.bookStatsType: expected one of None (0), OnlyMC (1), OnlyNpc (2), "
            "Both (3)"},
        MalformedBookCase{
            "/book/bookStatsType", "both", false,
            "BookData.json: book.bookStatsType: expected one of None (0), OnlyMC (1), OnlyNpc (2), "
            "Both (3)"},
        MalformedBookCase{"/book/macrosses", nullptr, false,
                          "BookData.json: book.macrosses: expected an array, found null"},
        MalformedBookCase{"/book/mcStats/0/mcStatSprite/0", json::array(), false,
                          "BookData.json: book.mcStats[0].mcStatSprite[0]: expected a text, found an array"},
        MalformedBookCase{"/book", json::array(), false,
                          "BookData.json: book: expected an object, found an array"}));

TEST(ContentDocument, RefusesADocumentThatIsNotJsonOrNotAnObject) {
    // This is valid JSON with the wrong root, so the message has no field path between the file
    // name and the complaint.
    EXPECT_EQ(RefusalOf([] { ContentDocument::Parse<BookData>("[]", "BookData.json"); }),
              "BookData.json: expected an object, found an array");
    // Only the start is compared, because the rest may carry detail of the parse error.
    EXPECT_TRUE(RefusalOf([] {
                    ContentDocument::Parse<BookData>("{\"book\": ", "BookData.json");
                }).starts_with("BookData.json: not valid JSON: "));
    // Load names the file by its last path component, without the folder.
    EXPECT_TRUE(RefusalOf([] {
                    ContentDocument::Load<BookData>("/nonexistent/NoSuchBookData.json");
                }).starts_with("NoSuchBookData.json: cannot be opened"));
}

// The array is spelled json::array() because empty braces would not produce one.
json HairDataWithColor(json color) {
    return json{{"hairsSet",
                 {{{"name", "braid"},
                   {"index", 0},
                   {"section", 0},
                   {"rarity", "Rare"},
                   {"currency", 1},
                   {"hairColors",
                    {{{"name", "red"},
                      {"index", 0},
                      {"sprite", "hair/braid_red"},
                      {"backSprite", ""},
                      {"color", color}}}}}}},
                {"eHairsSet", json::array()}};
}

TEST(ContentDocument, ReadsColoursAsFourChannelsFromZeroToOne) {
    const HairData hair =
        ContentDocument::Parse<HairData>(HairDataWithColor({0.5, 0.25, 0, 1}).dump(), "HairData.json");
    ASSERT_EQ(hair.hairsSet.size(), 1u);
    EXPECT_EQ(hair.hairsSet[0].rarity, ItemRarity::Rare);
    EXPECT_EQ(hair.hairsSet[0].currency, Currency::Crystal);
    EXPECT_EQ(hair.hairsSet[0].hairColors.at(0).color, engine::Color(0.5f, 0.25f, 0.0f, 1.0f));

    // Three channels are refused as a whole, so the path ends at color; a single channel out of
    // range is named by its index, here color[2] for the value 2.
    EXPECT_EQ(
        RefusalOf([] {
            ContentDocument::Parse<HairData>(HairDataWithColor({1, 0, 0}).dump(), "HairData.json");
        }),
        "HairData.json: hairsSet[0].hairColors[0].color: expected four channels (red, green, blue, opacity), "
        "found 3");
    EXPECT_EQ(RefusalOf([] {
                  ContentDocument::Parse<HairData>(HairDataWithColor({1, 0, 2, 1}).dump(), "HairData.json");
              }),
              "HairData.json: hairsSet[0].hairColors[0].color[2]: expected a channel value from 0 to 1");
}

// The listed values have a gap: 4 lies between LoadingWait (3) and NoInternet (5) and is still
// refused, so a check of the lowest and highest value would not be enough.
TEST(ContentDocument, RefusesAnEnumerationValueThatIsNotListed) {
    const std::string unused = R"({"notifications": [{"type": 4, "header": "", "label": "", "sprite": ""}]})";
    EXPECT_EQ(
        RefusalOf([&] { ContentDocument::Parse<NotificationData>(unused, "NotificationData.json"); }),
        "NotificationData.json: notifications[0].type: expected one of AchievementReady (0), CostumeBlocked "
        "(1), "
        "LinkCopied (2), LoadingWait (3), NoInternet (5), NotDone (6), RateGame (7), SomethingWentWrong (8), "
        "WaitTimer (9)");
}

// JSON member names are texts, so the key "12" has to be converted to the integer 12 of the map.
TEST(ContentDocument, ReadsChapterTranslationsKeyedByNodeIndex) {
    const auto translation = ContentDocument::Parse<TranslateChapterClass>(
        R"({"translateLines": {"12": {"keyText": "Привет", "russianText": "Привет", "englishText": "Hello",
                                       "spanishText": "Hola"}},
            "regularText": []})",
        "AmberGate0Translate.json");
    ASSERT_EQ(translation.translateLines.count(12), 1u);
    EXPECT_EQ(translation.translateLines.at(12).englishText, "Hello");

    const auto empty = ContentDocument::Parse<TranslateChapterClass>(
        R"({"translateLines": {}, "regularText": []})", "Empty.json");
    EXPECT_TRUE(empty.translateLines.empty());

    // The entry under "first" is empty as well, yet the complaint is about the name, so the name
    // is checked before the members of its value.
    EXPECT_EQ(RefusalOf([] {
                  ContentDocument::Parse<TranslateChapterClass>(
                      R"({"translateLines": {"first": {}}, "regularText": []})", "Bad.json");
              }),
              "Bad.json: translateLines.first: the member name is not a 32-bit decimal integer");
    EXPECT_EQ(
        RefusalOf([] {
            ContentDocument::Parse<TranslateChapterClass>(
                R"({"translateLines": {}, "regularText": [{"keyText": "a", "russianText": "a", "englishText": "b"}]})",
                "Bad.json");
        }),
        "Bad.json: regularText[0]: missing member \"spanishText\"");
}

} // namespace
} // namespace varmo
