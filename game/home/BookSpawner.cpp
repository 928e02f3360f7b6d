/*
 * Decides which cards of the two home grids are visible and which book each one stands for. Awake
 * takes its own copy of the catalogue, fixes the order and binds books to cards; the filters
 * afterwards only switch cards on and off and do not bind them again. The link to keep intact is
 * that catalogue card i shows _bookInfo[_bookOrder[i]]. ChangeCategory has to run before a filter,
 * because it clears the empty message the previous filter may have left.
 */
#include "game/home/BookSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/GameObjectExtensions.h"
#include "game/home/BookButton.h"
#include "game/home/BookOrder.h"
#include "game/home/BookViewUI.h"
#include "game/home/HomeShapes.h"
#include "game/ui/RoundedRect.h"
#include "game/home/RecordEntries.h"

#include <fmt/format.h>
#include <string>
#include <utility>

namespace varmo {
// The favourite and read-out tests look up the record on each call, so a filter sees the entries
// as they are at that moment, while bookType and isFinished come from the copy made in Awake.
BookSpawner::BookSpawner(engine::GameObject& owner, Fields fields)
    : Behaviour(owner),
      _fields(std::move(fields)),
      _isNew([](const Book& book) { return book.bookType == BookTypeEnum::New; }),
      _isFavorite([](const Book& book) { return IntegerEntry(book, "favorite") == 1; }),
      _isFinished([](const Book& book) { return book.isFinished; }),
      _isReadOut([this](const Book& book) { return IsReadOut(book); }) {}

void BookSpawner::Awake() {
    // Without a back end _bookOrder stays empty, and a later filter then hides every card.
    NetworkManager* manager = NetworkManager::NM();
    if (!manager) {
        engine::Log::Error("varmo - the book grids cannot be filled: the back end has ended");
        return;
    }
    // The catalogue must be in place first: both orders are checked against its size, and
    // ParseReadOrder indexes it.
    _bookInfo = manager->GetBookInfo();
    _currentCategoryIndex = 0;
    _bookOrder = BookOrder::CatalogueOrder(_bookInfo.size());
    SetUpBooks(_fields.books, _bookOrder, false);
    const std::vector<int> readOrder = ParseReadOrder();
    SetUpBooks(_fields.yourBooks, readOrder, true);
    GameObjectExtensions::SetActive(_fields.yourBooksLayout, !readOrder.empty());
}

std::vector<int> BookSpawner::ParseReadOrder() const {
    std::vector<int> order = BookOrder::Read(PlayerPrefsHandler::BOOK_READ_ORDER_STR, _bookInfo.size());
    // Read has already dropped the indexes outside _bookInfo, which is why this lookup needs no
    // check of its own.
    std::erase_if(order, [this](int bookIndex) { return IsReadOut(_bookInfo[static_cast<std::size_t>(bookIndex)]); });
    return order;
}

void BookSpawner::SetUpBooks(const std::vector<engine::Ref<BookButton>>& cards, const std::vector<int>& order,
                             bool isYours) {
    for (std::size_t position = 0; position < cards.size(); ++position) {
        const engine::Ref<BookButton>& card = cards[position];
        if (!card) {
            continue;
        }
        // With 10 cards and 7 books in the order, cards 7 to 9 are hidden; with more books than
        // cards, the surplus books get no card.
        const bool shown = position < order.size();
        card->gameObject().SetActive(shown);
        if (shown && _fields.bookViewUI) {
            card->SetUp(*_fields.bookViewUI, order[position], isYours);
        }
    }
}

void BookSpawner::ChangeCategory(int categoryType) {
    GameObjectExtensions::SetActive(_fields.grid, true);
    GameObjectExtensions::SetActive(_fields.newIndicator, true);
    GameObjectExtensions::SetActive(_fields.emptyFavorite, false);
    GameObjectExtensions::SetActive(_fields.emptyCompleted, false);
    GameObjectExtensions::SetActive(_fields.emptyRead, false);
    const auto colorCheckmark = [this](int index, engine::Color color) {
        if (index < 0 || static_cast<std::size_t>(index) >= _fields.panelCheckmarks.size()) {
            engine::Log::Warning(fmt::format("varmo - category {0} has no checkmark", index));
            return;
        }
        if (const engine::Ref<RoundedRect>& checkmark = _fields.panelCheckmarks[static_cast<std::size_t>(index)]) {
            checkmark->SetColor(color);
        }
    };
    // The old checkmark is cleared before the new one is set, so choosing the current category
    // again leaves it marked; the reverse order would unmark it.
    colorCheckmark(_currentCategoryIndex, HomeShapes::NotSelectedColor);
    colorCheckmark(categoryType, HomeShapes::SelectedColor);
    _currentCategoryIndex = categoryType;
}

void BookSpawner::SetAll() {
    ShowCardsWhere([](const Book&) { return true; });
    RebuildGrid();
}

void BookSpawner::SetNew() {
    // ChangeCategory switches the indicator on for each category, so it has to be hidden here,
    // after that call.
    GameObjectExtensions::SetActive(_fields.newIndicator, false);
    ShowCardsWhere(_isNew);
    RebuildGrid();
}

void BookSpawner::SetFavorite() {
    SetFilteredBooks(_isFavorite, _fields.emptyFavorite);
}

void BookSpawner::SetFinished() {
    SetFilteredBooks(_isFinished, _fields.emptyCompleted);
}

void BookSpawner::SetRead() {
    SetFilteredBooks(_isReadOut, _fields.emptyRead);
}

void BookSpawner::SetFilteredBooks(const Predicate& predicate, const engine::Ref<engine::GameObject>& emptyMessage) {
    const int shown = ShowCardsWhere(predicate);
    RebuildGrid();
    // When no book passes, the grid gives way to the category's message; ChangeCategory undoes
    // both on the next tap.
    if (shown > 0) {
        GameObjectExtensions::SetActive(_fields.grid, true);
    } else {
        GameObjectExtensions::SetActive(_fields.grid, false);
        GameObjectExtensions::SetActive(emptyMessage, true);
    }
}

int BookSpawner::ShowCardsWhere(const Predicate& predicate) {
    int shown = 0;
    for (std::size_t position = 0; position < _fields.books.size(); ++position) {
        const engine::Ref<BookButton>& card = _fields.books[position];
        // An empty slot is skipped but still uses up its position, so the cards after it keep
        // matching their place in the order.
        if (!card) {
            continue;
        }
        // A card past the end of the order has no book, whatever the filter.
        const bool show = position < _bookOrder.size() &&
                          predicate(_bookInfo[static_cast<std::size_t>(_bookOrder[position])]);
        card->gameObject().SetActive(show);
        shown += show ? 1 : 0;
    }
    return shown;
}

void BookSpawner::RebuildGrid() const {
    if (_fields.groupUpdater) {
        engine::LayoutRebuilder::MarkForRebuild(*_fields.groupUpdater);
    }
}

bool BookSpawner::IsReadOut(const Book& book) const {
    // A finished book of 5 chapters counts once its entry reaches 5. An unfinished book with the
    // same entry does not, and so stays among "your books".
    return IntegerEntry(book, "chapter") >= book.numberOfChapter && book.isFinished;
}

int BookSpawner::IntegerEntry(const Book& book, const char* suffix) {
    // The key is the book's name directly followed by the suffix, with no separator.
    return RecordEntries::Integer(book.name + suffix);
}

} // namespace varmo
