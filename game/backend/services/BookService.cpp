/*
 * Builds the book catalogue and the quiz from content assets combined with hosted rules, then
 * picks up the book the reader had quit. SetupBookService runs these stages in order, and the
 * lookups give useful answers only after it has finished. A book is known by its index in the
 * loaded list, so the quit index and the stored sort and read orders are checked against that list
 * through FindBook.
 */
#include "game/backend/services/BookService.h"

#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "game/backend/DatabaseValue.h"
#include "game/datasets/BookData.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/datasets/QuizData.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/FormatError.h"
#include "game/model/ContentDocument.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <memory>
#include <utility>

namespace varmo {

namespace {

// Follows the book's name in the entry that holds the reader's chapter: book "b" is looked up as
// "bchapter".
constexpr std::string_view ChapterSuffix = "chapter";

// A record from the first file of a loaded asset, parsed by its content reader.
template <class Record> Record ReadAsset(const platform::ContentAsset& asset) {
    // Only the first file is read, and taking the front of an empty list would be undefined
    // behaviour.
    if (asset.files.empty()) {
        throw FormatError("the content asset " + asset.key + " holds no file");
    }
    return ContentDocument::Parse<Record>(asset.files.front().data, asset.key);
}

// A flag stored as a JSON boolean or as the text "true" or "false" in any letter case.
bool ToBoolean(const nlohmann::json& value, std::string_view name) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        // The character is taken as unsigned because std::tolower is undefined for negative
        // values, which a plain char may hold for non-ASCII text. "TRUE" becomes "true" and is
        // accepted; "yes" or the number 1 ends in the exception below.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
        if (text == "true" || text == "false") {
            return text == "true";
        }
    }
    throw FormatError(fmt::format("the book rule \"{0}\" is not a flag: {1}", name, value.dump()));
}

// Matching is exact, so "New" with a capital gives Normal. Unlike ToBoolean, an unknown value does
// not fail the load.
BookTypeEnum ToBookType(const nlohmann::json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == "new") {
            return BookTypeEnum::New;
        }
        if (text == "pro") {
            return BookTypeEnum::Pro;
        }
        if (text == "soon") {
            return BookTypeEnum::Soon;
        }
    }
    return BookTypeEnum::Normal;
}

} // namespace

BookService::BookService(std::vector<std::string> bookIds, platform::DatabaseReference reference,
                         platform::ContentBundles& contentBundles)
    : _bookIds(std::move(bookIds)), _reference(std::move(reference)), _contentBundles(contentBundles) {}

// RestoreProgress comes last because it looks the stored index up in the books loaded here. An
// exception in either load leaves the stored quit index untouched for the next attempt.
engine::Task<> BookService::SetupBookService() {
    _books = co_await LoadBooksAsync(_bookIds);
    _quizQuestions = co_await LoadQuizDataAsync();
    RestoreProgress();
}

engine::Task<std::vector<Book>> BookService::LoadBooksAsync(std::vector<std::string> bookIds) {
    std::vector<engine::Task<Book>> loads;
    loads.reserve(bookIds.size());
    for (const std::string& bookId : bookIds) {
        // The loads are queued in the order of the ids, the order that the stored indexes count
        // by.
        loads.push_back(LoadBookAsync(bookId));
    }
    co_return co_await engine::WhenAll(std::move(loads));
}

engine::Task<Book> BookService::LoadBookAsync(std::string bookId) {
    engine::Log::Info("varmo - " + bookId);
    platform::ContentHandle asset = _contentBundles.Load(bookId + std::string(BookDataSuffix));
    engine::Task<platform::DataSnapshot> rules = _reference.Child(RuleCheckKey).Child(bookId).GetValueAsync();
    // The asset and the rules are awaited together; both results must be there before the book can
    // be put together.
    co_await engine::WhenAll(asset.GetTask(), rules);
    // The book is read out of the asset before Release gives the asset up.
    Book book = ReadAsset<BookData>(*asset.GetTask().Result()).book;
    asset.Release();
    MapServerInfoToBook(book, rules.Result());
    co_return book;
}

// The rules overwrite these five fields whatever the asset said. A missing or null rule gives a
// default, so a book without rules gets 0 chapters, no 18+ mark, no rating, not finished and
// Normal.
void BookService::MapServerInfoToBook(Book& book, const platform::DataSnapshot& rules) {
    const nlohmann::json& values = rules.Value();
    // Returns a pointer into the snapshot's JSON, valid while the snapshot lives, or null for an
    // absent or null rule.
    auto rule = [&values](std::string_view name) -> const nlohmann::json* {
        auto found = values.find(name);
        return found == values.end() || found->is_null() ? nullptr : &*found;
    };
    const nlohmann::json* chapters = rule("chapters");
    book.numberOfChapter = chapters ? DatabaseValue::ToInteger(*chapters) : 0;
    const nlohmann::json* plus18 = rule("book18+");
    book.plus18 = plus18 ? ToBoolean(*plus18, "book18+") : false;
    const nlohmann::json* rating = rule("rating");
    book.rating = rating ? std::optional<std::string>(DatabaseValue::ToText(*rating)) : std::nullopt;
    const nlohmann::json* isFinished = rule("isFinished");
    book.isFinished = isFinished ? ToBoolean(*isFinished, "isFinished") : false;
    const nlohmann::json* type = rule("type");
    book.bookType = type ? ToBookType(*type) : BookTypeEnum::Normal;
}

engine::Task<std::vector<QuizQuestion>> BookService::LoadQuizDataAsync() {
    platform::ContentHandle quiz = _contentBundles.Load(QuizAssetKey);
    engine::Task<platform::DataSnapshot> sortingOrder =
        _reference.Child(RuleCheckKey).Child(SortingOrderKey).GetValueAsync();
    co_await engine::WhenAll(quiz.GetTask(), sortingOrder);
    const platform::DataSnapshot& order = sortingOrder.Result();
    // The order is required: without it the whole set-up fails, and the previously stored order is
    // not overwritten.
    if (!order.Exists()) {
        throw FormatError("the hosted rules have no catalogue sort order");
    }
    platform::SettingsStore& settings = PlayerPrefsHandler::Store();
    // Besides returning the questions, this method stores the order that GetSortOrder reads back.
    settings.SetString(PlayerPrefsHandler::BOOK_SORT_ORDER_STR, DatabaseValue::ToText(order.Value()));
    engine::Log::Info(settings.GetString(PlayerPrefsHandler::BOOK_SORT_ORDER_STR));
    QuizData quizData = ReadAsset<QuizData>(*quiz.GetTask().Result());
    quiz.Release();
    co_return std::move(quizData.quizQuestions);
}

void BookService::RestoreProgress() {
    platform::SettingsStore& settings = PlayerPrefsHandler::Store();
    // -1 serves both as the default for a missing setting and as "no book was quit".
    const int quitIndex = settings.GetInt(PlayerPrefsHandler::BOOK_QUIT_ID_INT, -1);
    _bookQuit = quitIndex != -1;
    if (!_bookQuit) {
        return;
    }
    // The resume happens once, also when the stored index no longer names a book.
    settings.DeleteKey(PlayerPrefsHandler::BOOK_QUIT_ID_INT);
    const Book* book = FindBook(quitIndex);
    // With 5 books, a stored 5 ends here: FindBook returns null, and the flag set above is taken
    // back.
    if (!book) {
        _bookQuit = false;
        return;
    }
    _bookIndex = quitIndex;
    _currentBook = *book;
    if (book->seasons.empty()) {
        engine::Log::Warning("varmo - book " + book->name + " has no season to take a loading picture from");
        _loadingImage.clear();
    } else {
        _loadingImage = book->seasons.front().loadingImage;
    }
}

// The pointer leads into the book list and is valid until that list is replaced. With 3 books, 0
// to 2 are found, while -1 and 3 give a warning and null.
const Book* BookService::FindBook(int bookIndex) const {
    if (bookIndex < 0 || static_cast<std::size_t>(bookIndex) >= _books.size()) {
        engine::Log::Warning(fmt::format("varmo - book index {0} is outside the catalogue of {1} books",
                                         bookIndex, _books.size()));
        return nullptr;
    }
    return &_books[static_cast<std::size_t>(bookIndex)];
}

std::vector<int> BookService::GetSortOrder() const {
    return StoredOrderInCatalogue(PlayerPrefsHandler::BOOK_SORT_ORDER_STR);
}

std::vector<int> BookService::GetReadOrder() const {
    return StoredOrderInCatalogue(PlayerPrefsHandler::BOOK_READ_ORDER_STR);
}

// Text that cannot be parsed gives an empty order, not an exception. Indexes outside the catalogue
// are dropped and the rest keep their order: with 4 books, 2, 9, 0 becomes 2, 0. Duplicates stay.
std::vector<int> BookService::StoredOrderInCatalogue(std::string_view settingKey) const {
    const std::string text = PlayerPrefsHandler::Store().GetString(settingKey);
    std::vector<int> order;
    try {
        order = DataConvertExtentions::BarredStringToIntArray(text);
    } catch (const FormatError& error) {
        engine::Log::Warning(
            fmt::format("varmo - {0} is not a list of book indexes: {1}", settingKey, error.what()));
        return {};
    }
    std::erase_if(order, [this](int bookIndex) { return FindBook(bookIndex) == nullptr; });
    return order;
}

// A book counts as read when its chapter entry has reached the chapter count: 12 of 12 passes, 11
// fails. A count of 0 passes with an entry of 0, and an empty catalogue gives true.
bool BookService::IsAllBookReaded(const IntegerEntryReader& readIntegerEntry) const {
    return std::all_of(_books.begin(), _books.end(), [&readIntegerEntry](const Book& book) {
        return readIntegerEntry(book.name + std::string(ChapterSuffix)) >= book.numberOfChapter;
    });
}

} // namespace varmo
