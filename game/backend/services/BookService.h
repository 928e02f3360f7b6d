#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/async/Task.h"
#include "game/model/Book.h"
#include "game/model/QuizQuestion.h"
#include "platform/content/ContentBundles.h"
#include "platform/database/DataSnapshot.h"
#include "platform/database/DatabaseReference.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varmo {

// The book catalogue: every book assembled from its content asset and its hosted rules (chapters released,
// age mark, rating, finished flag, presentation type), in the configured order, plus the daily-quiz
// questions, the catalogue sort order and the reader's current book. A book's position in the catalogue is
// its book index, which the user record, stored settings and the hosted sort order refer to; every such
// index is checked against the catalogue before it is used.
class BookService : public engine::AsyncOwner {
public:
    static constexpr std::string_view RuleCheckKey = "ruleCheck";
    static constexpr std::string_view QuizAssetKey = "QuizData";
    static constexpr std::string_view SortingOrderKey = "sortingOrder";
    // A book's asset key is its id followed by this.
    static constexpr std::string_view BookDataSuffix = "BookData";

    // Reads a user-record entry as an integer (the facade's integer form).
    using IntegerEntryReader = std::function<int(const std::string& key)>;

    // bookIds in catalogue order; reference is the database root.
    BookService(std::vector<std::string> bookIds, platform::DatabaseReference reference,
                platform::ContentBundles& contentBundles);

    // Loads the books, then the quiz questions and sort order, then restores the book the app was closed in.
    // Fails when any book, its rules, the quiz text or the sort order cannot be read.
    engine::Task<> SetupBookService();
    // Loads every book at the same time; the result follows the order of bookIds.
    engine::Task<std::vector<Book>> LoadBooksAsync(std::vector<std::string> bookIds);
    // Copies the hosted rules of one book (a ruleCheck/{book id} read) onto it; throws FormatError for a
    // value that does not convert.
    static void MapServerInfoToBook(Book& book, const platform::DataSnapshot& rules);
    // Reads the quiz text and the sort order at the same time, stores the sort order's text in the setting
    // "book_sort_order" and returns the questions.
    engine::Task<std::vector<QuizQuestion>> LoadQuizDataAsync();
    // Makes the book the app was closed in current, once; a stored index outside the catalogue is ignored.
    void RestoreProgress();

    const std::vector<Book>& GetBookList() const { return _books; }
    // The book at a book index; null (and a log line) outside the catalogue.
    const Book* FindBook(int bookIndex) const;
    // The stored sort order ("book_sort_order") and read order ("book_read_order"), without the indexes that
    // lie outside the catalogue; a stored text that is not a barred int list gives an empty order.
    std::vector<int> GetSortOrder() const;
    std::vector<int> GetReadOrder() const;

    void SetCurrentBook(const Book& book) { _currentBook = book; }
    // Null while no book is current.
    const Book* GetCurrentBook() const { return _currentBook ? &*_currentBook : nullptr; }
    // The loading picture is a sprite key.
    void SetLoadingImage(std::string loadingImage) { _loadingImage = std::move(loadingImage); }
    const std::string& GetLoadingImage() const { return _loadingImage; }
    void SetBookIndex(int bookIndex) { _bookIndex = bookIndex; }
    // -1 while no book is current.
    int GetBookIndex() const { return _bookIndex; }
    // The app was last closed inside a chapter; the first scene is then the chapter loader.
    bool IsBookQuit() const { return _bookQuit; }
    const std::vector<QuizQuestion>& GetQuizData() const { return _quizQuestions; }

    // True when every book's "chapter" entry (its id followed by "chapter") has reached its number of
    // released chapters; true for an empty catalogue.
    bool IsAllBookReaded(const IntegerEntryReader& readIntegerEntry) const;

private:
    engine::Task<Book> LoadBookAsync(std::string bookId);
    std::vector<int> StoredOrderInCatalogue(std::string_view settingKey) const;

    std::vector<std::string> _bookIds;
    platform::DatabaseReference _reference;
    platform::ContentBundles& _contentBundles;
    std::vector<Book> _books;
    std::vector<QuizQuestion> _quizQuestions;
    std::optional<Book> _currentBook;
    std::string _loadingImage;
    int _bookIndex = -1;
    bool _bookQuit = false;
};

} // namespace varmo
