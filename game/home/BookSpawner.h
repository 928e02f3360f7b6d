#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/model/Book.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace varmo {

class BookButton;
class BookViewUI;
class RoundedRect;

// Fills the home screen's two grids once, when the scene is made: the catalogue in the server's order, and
// "your books", the books the reader started (most recent first) less those read to the end of a finished
// book. The category strip filters the catalogue grid (all, new, favourite, completed, read); a category
// button calls ChangeCategory with its index and then its filter.
class BookSpawner : public engine::Behaviour {
public:
    // What the scene builder sets.
    struct Fields {
        engine::Ref<BookViewUI> bookViewUI;
        // The catalogue grid's layout, rebuilt after a filter.
        engine::Ref<engine::RectTransform> groupUpdater;
        engine::Ref<engine::GameObject> grid;
        engine::Ref<engine::GameObject> yourBooksLayout;
        engine::Ref<engine::GameObject> emptyFavorite;
        engine::Ref<engine::GameObject> emptyCompleted;
        engine::Ref<engine::GameObject> emptyRead;
        engine::Ref<engine::GameObject> newIndicator;
        std::vector<engine::Ref<BookButton>> books;
        std::vector<engine::Ref<BookButton>> yourBooks;
        // One per category button, by category index.
        std::vector<engine::Ref<RoundedRect>> panelCheckmarks;
    };

    BookSpawner(engine::GameObject& owner, Fields fields);

    // Reads the catalogue and the two orders and fills both grids.
    void Awake() override;

    // Resets the grid and moves the checkmark to the category.
    void ChangeCategory(int categoryType);
    void SetAll();
    void SetNew();
    void SetFavorite();
    // The completed category: books that are finished.
    void SetFinished();
    // Books read to the end of a finished book.
    void SetRead();

    int CurrentCategoryIndex() const { return _currentCategoryIndex; }
    // The catalogue order the grid shows: card i stands for the book at position i.
    const std::vector<int>& BookOrder() const { return _bookOrder; }
    // The read order "your books" shows.
    std::vector<int> ParseReadOrder() const;

private:
    using Predicate = std::function<bool(const Book&)>;

    void SetUpBooks(const std::vector<engine::Ref<BookButton>>& cards, const std::vector<int>& order, bool isYours);
    void SetFilteredBooks(const Predicate& predicate, const engine::Ref<engine::GameObject>& emptyMessage);
    // Shows card i when position i of the order holds a book that passes; returns how many are shown.
    int ShowCardsWhere(const Predicate& predicate);
    void RebuildGrid() const;
    bool IsReadOut(const Book& book) const;
    static int IntegerEntry(const Book& book, const char* suffix);

    Fields _fields;
    std::vector<Book> _bookInfo;
    int _currentCategoryIndex = 0;
    std::vector<int> _bookOrder;
    // Made once and reused by the filters.
    Predicate _isNew;
    Predicate _isFavorite;
    Predicate _isFinished;
    Predicate _isReadOut;
};

} // namespace varmo
