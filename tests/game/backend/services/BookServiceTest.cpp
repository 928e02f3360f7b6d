/*
 * Sets up the book catalogue from two sources, content bundles for the books and quiz and the
 * "ruleCheck" node for the server's rules, and checks what the service then answers. The fixture
 * seeds both with valid data, and a test replaces one piece before running the set-up. Catalogue,
 * sort order and resumed book depend on that set-up; the read order is also taken from settings
 * changed later. The rule mapping is a static function, so it is tested alone with hand-made
 * snapshots.
 */
#include "game/backend/services/BookService.h"

#include "game/extensions/FormatError.h"
#include "game/support/BackendHarness.h"
#include "game/support/MockContentBundles.h"
#include "platform/content/ContentError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;

// A book's position here is its index everywhere else: in the sort and read orders, in the saved
// quit id and in FindBook. Index 2 is "Silver Owl", for example.
const std::vector<std::string> BookIds{"Amber Gate", "Grey Tide", "Silver Owl", "Quiet Heir", "Almanac"};

// Wraps the JSON as a loaded bundle with one file named after the key, so "QuizData" holds
// "QuizData.json".
platform::ContentHandle Asset(const std::string& key, const json& content) {
    return test::MockContentBundles::Loaded(
        {key, platform::ContentType::DataSet, {{key + ".json", content.dump()}}});
}

json BookAsset(const std::string& bookId) {
    return {{"book",
             {{"name", bookId},
              {"visualName", bookId + " title"},
              {"description", ""},
              {"genres", json::array()},
              {"seasons", {{{"loadingImage", bookId + "/loading"}, {"chapters", json::array()}}}},
              {"characters", json::array()},
              {"doYouKnow", json::array()},
              {"heroName", "Аня"},
              {"bookStatsType", 0},
              {"bookInventoryType", 0},
              {"nameMacrosses", json::array()},
              {"mcStats", json::array()}}}};
}

json QuizAsset() {
    return {{"quizQuestions",
             {{{"question", "Кто?"},
               {"wrongAnswers", {"Он", "Она"}},
               {"rightAnswer", "Мы"},
               {"bookIndex", 1},
               {"reward", 2},
               {"chapterVisible", 1}}}}};
}

// Five books whose rules differ in their chapter counts, so a rule that lands on the wrong book shows.
json Rules() {
    // The sort order is the reverse of the catalogue order, so a catalogue that was arranged by it
    // would be noticed.
    json rules = {{"sortingOrder", "4|3|2|1|0"}};
    for (std::size_t index = 0; index < BookIds.size(); ++index) {
        // Chapter counts run from 1 for "Amber Gate" to 5 for "Almanac".
        rules[BookIds[index]] = {{"chapters", static_cast<int>(index) + 1}};
    }
    return rules;
}

class BookServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        bench.memory->Seed("ruleCheck", Rules());
        for (const std::string& bookId : BookIds) {
            ON_CALL(content, Load(bookId + "BookData")).WillByDefault([bookId](std::string_view key) {
                return Asset(std::string(key), BookAsset(bookId));
            });
        }
        ON_CALL(content, Load("QuizData")).WillByDefault([](std::string_view key) {
            return Asset(std::string(key), QuizAsset());
        });
    }

    // Runs the set-up to its end and rethrows its failure.
    void RunSetup() { bench.Await(service.SetupBookService()); }

    test::BackendHarness bench;
    ::testing::NiceMock<test::MockContentBundles> content;
    // Declared last because it is built from the two members above and must be destroyed before
    // them.
    BookService service{BookIds, bench.Root(), content};
};

TEST_F(BookServiceTest, TheCatalogueFollowsTheBookIdsWhateverOrderTheRulesArriveIn) {
    // The first book's rules are held until every other book has its rules.
    bench.database->Hold(
        {platform::DatabasePath::Parse("ruleCheck/Amber Gate"), platform::DatabaseCall::GetValue});
    engine::Task<> setup = service.SetupBookService();
    // The frames give the other books time to get their rules. The held count of 1 then confirms
    // that the first book's read was issued and is still waiting.
    bench.app.RunFrames(10);
    ASSERT_EQ(bench.database->HeldCount(), 1u);
    bench.database->ReleaseAll();
    bench.Await(setup);

    const std::vector<Book>& books = service.GetBookList();
    ASSERT_EQ(books.size(), BookIds.size());
    // Had books been added as their rules arrived, "Amber Gate" would now be last; the chapter
    // count also shows that each book received its own rules.
    for (std::size_t index = 0; index < books.size(); ++index) {
        EXPECT_EQ(books[index].name, BookIds[index]);
        EXPECT_EQ(books[index].numberOfChapter, static_cast<int>(index) + 1);
    }
    ASSERT_EQ(service.GetQuizData().size(), 1u);
    EXPECT_EQ(service.GetQuizData()[0].rightAnswer, "Мы");
    EXPECT_EQ(bench.settings.GetString("book_sort_order"), "4|3|2|1|0");
}

TEST_F(BookServiceTest, AMissingBookAssetFailsTheWholeSetup) {
    // The later ON_CALL takes precedence over the fixture's default for this key, so one book out
    // of five fails while the others load.
    ON_CALL(content, Load("Grey TideBookData")).WillByDefault([](std::string_view key) {
        return platform::ContentHandle(
            std::string(key),
            platform::ContentHandle::AssetTask::FromException(
                std::make_exception_ptr(platform::ContentError(std::string(key), "no bundle"))),
            std::make_shared<const std::atomic<double>>(0.0));
    });

    EXPECT_THROW(RunSetup(), platform::ContentError);
    // No partial catalogue is left behind: the books that did load are not published either.
    EXPECT_TRUE(service.GetBookList().empty());
}

TEST_F(BookServiceTest, AnAbsentSortOrderFailsTheSetup) {
    bench.memory->Seed("ruleCheck/sortingOrder", nullptr);
    EXPECT_THROW(RunSetup(), FormatError);
}

TEST_F(BookServiceTest, AChapterCountThatIsNotANumberFailsTheSetup) {
    // The count may be text, but only text that is a number: "12" is accepted elsewhere, "many" is
    // not.
    bench.memory->Seed("ruleCheck/Silver Owl/chapters", "many");
    EXPECT_THROW(RunSetup(), FormatError);
}

struct TypeCase {
    json rules;
    BookTypeEnum expected;
};

void PrintTo(const TypeCase& value, std::ostream* os) {
    *os << value.rules.dump();
}

class BookTypeRule : public ::testing::TestWithParam<TypeCase> {};

TEST_P(BookTypeRule, MapsOnlyTheFourExactTextsAndElseIsNormal) {
    Book book;
    // Starting from Pro means that the rows expecting Normal pass only if the mapping writes
    // Normal; leaving the field alone would fail.
    book.bookType = BookTypeEnum::Pro;
    BookService::MapServerInfoToBook(book, platform::DataSnapshot("Amber Gate", GetParam().rules));
    EXPECT_EQ(book.bookType, GetParam().expected);
}

// The match is exact and case-sensitive, so "Soon" is Normal, as are an unknown text, a number and
// a missing type.
INSTANTIATE_TEST_SUITE_P(Types, BookTypeRule,
                         ::testing::Values(TypeCase{json::object(), BookTypeEnum::Normal},
                                           TypeCase{{{"type", "normal"}}, BookTypeEnum::Normal},
                                           TypeCase{{{"type", "new"}}, BookTypeEnum::New},
                                           TypeCase{{{"type", "pro"}}, BookTypeEnum::Pro},
                                           TypeCase{{{"type", "soon"}}, BookTypeEnum::Soon},
                                           TypeCase{{{"type", "Soon"}}, BookTypeEnum::Normal},
                                           TypeCase{{{"type", "later"}}, BookTypeEnum::Normal},
                                           TypeCase{{{"type", 3}}, BookTypeEnum::Normal}));

TEST(BookServiceRules, AnAbsentRulesNodeLeavesTheBookUnreleasedAndCopiesEveryRuleThatIsThere) {
    Book book;
    // Old values are put in first to show that missing rules reset the fields: 9 becomes 0 and the
    // rating is emptied.
    book.numberOfChapter = 9;
    book.rating = "stale";
    BookService::MapServerInfoToBook(book, platform::DataSnapshot("Amber Gate", nullptr));
    EXPECT_EQ(book.numberOfChapter, 0);
    EXPECT_FALSE(book.plus18);
    EXPECT_FALSE(book.rating.has_value());
    EXPECT_FALSE(book.isFinished);

    // Rules may arrive in another JSON type than the field has: the text "12" becomes 12, the
    // number 4.5 becomes "4.5" and the text "True" becomes true.
    BookService::MapServerInfoToBook(
        book, platform::DataSnapshot(
                  "Amber Gate", {{"chapters", "12"}, {"book18+", true}, {"rating", 4.5}, {"isFinished", "True"}}));
    EXPECT_EQ(book.numberOfChapter, 12);
    EXPECT_TRUE(book.plus18);
    EXPECT_EQ(book.rating, "4.5");
    EXPECT_TRUE(book.isFinished);
}

// With five books the valid indexes are 0 to 4, so "4|0|9|-1|2" loses 9 and -1 and keeps the order
// of the rest. Repeats are kept, as "1|7|1" gives 1, 1. An entry that is not a number voids the
// whole read order, not just itself.
TEST_F(BookServiceTest, StoredOrdersKeepOnlyTheIndexesOfTheCatalogue) {
    bench.memory->Seed("ruleCheck/sortingOrder", "4|0|9|-1|2");
    RunSetup();
    bench.settings.SetString("book_read_order", "1|7|1");

    EXPECT_EQ(service.GetSortOrder(), (std::vector<int>{4, 0, 2}));
    EXPECT_EQ(service.GetReadOrder(), (std::vector<int>{1, 1}));
    bench.settings.SetString("book_read_order", "1|x");
    EXPECT_TRUE(service.GetReadOrder().empty());
    EXPECT_EQ(service.FindBook(5), nullptr);
    ASSERT_NE(service.FindBook(4), nullptr);
    EXPECT_EQ(service.FindBook(4)->name, "Almanac");
}

TEST_F(BookServiceTest, WithoutAQuitBookNothingIsCurrent) {
    RunSetup();
    EXPECT_FALSE(service.IsBookQuit());
    EXPECT_EQ(service.GetCurrentBook(), nullptr);
    EXPECT_EQ(service.GetBookIndex(), -1);
}

TEST_F(BookServiceTest, AQuitBookBecomesCurrentOnceWithItsFirstSeasonPicture) {
    // The id must be saved before the set-up, which reads it and removes the key so that the same
    // book is not resumed at the next start.
    bench.settings.SetInt("book_quit_id", 2);
    RunSetup();
    EXPECT_TRUE(service.IsBookQuit());
    EXPECT_EQ(service.GetBookIndex(), 2);
    ASSERT_NE(service.GetCurrentBook(), nullptr);
    EXPECT_EQ(service.GetCurrentBook()->name, "Silver Owl");
    EXPECT_EQ(service.GetLoadingImage(), "Silver Owl/loading");
    EXPECT_FALSE(bench.settings.HasKey("book_quit_id"));
}

TEST_F(BookServiceTest, AQuitIndexOutsideTheCatalogueIsDroppedAndResumesNothing) {
    // 5 is the first index past the end. The key is removed in this case too, otherwise the bad
    // value would return at each start.
    bench.settings.SetInt("book_quit_id", 5);
    RunSetup();
    EXPECT_FALSE(service.IsBookQuit());
    EXPECT_EQ(service.GetCurrentBook(), nullptr);
    EXPECT_EQ(service.GetBookIndex(), -1);
    EXPECT_FALSE(bench.settings.HasKey("book_quit_id"));
}

TEST_F(BookServiceTest, AllBooksAreReadOnlyWhenEveryChapterEntryReachesItsChapterCount) {
    RunSetup();
    std::map<std::string, int> chapters{{"Amber Gatechapter", 1},
                                        {"Grey Tidechapter", 2},
                                        {"Silver Owlchapter", 3},
                                        {"Quiet Heirchapter", 4},
                                        {"Almanacchapter", 5}};
    // Captures the map by reference, so the change below is seen by the second call. A key other
    // than a book's name followed by "chapter" would throw from at().
    auto read = [&chapters](const std::string& key) { return chapters.at(key); };
    EXPECT_TRUE(service.IsAllBookReaded(read));
    // Chapter 2 of 3 in a single book is enough to make the answer false.
    chapters["Silver Owlchapter"] = 2;
    EXPECT_FALSE(service.IsAllBookReaded(read));
}

TEST(BookServiceCatalogue, AnEmptyCatalogueIsAllRead) {
    test::BackendHarness bench;
    ::testing::NiceMock<test::MockContentBundles> content;
    BookService service({}, bench.Root(), content);
    // The reader throws if it is called, so this also shows that no chapter entry is looked up
    // when there are no books.
    EXPECT_TRUE(
        service.IsAllBookReaded([](const std::string&) -> int { throw std::logic_error("not read"); }));
}

} // namespace
} // namespace varmo
