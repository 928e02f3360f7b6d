/*
 * Fills the page of one book and lets the reader change its season, description length and
 * favourite mark. OpenDetailedBookPanel stores the book and its controller first, since the other
 * methods work from those members, then sets the texts, picks a season through SetChapters and
 * spawns the cards. Progress and the favourite mark come from record entries whose keys are the
 * book's name plus a suffix. Changes of content end in RebuildLayout, which marks the layout for
 * rebuilding.
 */
#include "game/home/BookDetailedPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Axis.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/GameObjectExtensions.h"
#include "game/home/BookViewUI.h"
#include "game/home/ChapterCard.h"
#include "game/home/CharacterCard.h"
#include "game/home/ContentImage.h"
#include "game/home/DoYouKnowCard.h"
#include "game/home/HomeShapes.h"
#include "game/home/StatCard.h"
#include "game/ui/RoundedRect.h"
#include "game/home/RecordEntries.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <fmt/format.h>
#include <utility>

namespace varmo {
namespace {

// Compares with ASCII characters only, so the result depends on no locale, and a UTF-8 letter of
// several bytes is never taken for a space or cut in two.
bool IsSpaceLike(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\r' || character == '\v' ||
           character == '\f';
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

} // namespace

BookDetailedPanel::BookDetailedPanel(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

// Takes the first ShortDescriptionPieces pieces and joins them with single spaces. Each whitespace
// character ends a piece, so two in a row make an empty piece that counts as well: "a  b" has
// three. A line break comes out as a space.
std::string BookDetailedPanel::ShortDescription(std::string_view text) {
    std::string result;
    int pieces = 0;
    std::size_t start = 0;
    while (pieces < ShortDescriptionPieces) {
        std::size_t end = start;
        while (end < text.size() && !IsSpaceLike(text[end])) {
            ++end;
        }
        if (pieces > 0) {
            result += ' ';
        }
        result.append(text.substr(start, end - start));
        ++pieces;
        // The end of the text stops the loop before the piece limit. Otherwise start moves just
        // past the separator, at most to text.size(), which substr still accepts.
        if (end >= text.size()) {
            break;
        }
        start = end + 1;
    }
    // The dots are added whether or not anything was cut, so an empty text gives " ...".
    return result + " ...";
}

void BookDetailedPanel::OpenDetailedBookPanel(const Book& book, BookViewUI& bookViewUI) {
    NetworkManager* manager = NetworkManager::NM();
    if (!manager) {
        engine::Log::Error("varmo - the book page cannot open: the back end has ended");
        return;
    }
    // Both are set before the rest runs: CurrentChapter and SetChapters read _book, and the
    // chapter cards need _bookViewUI.
    _book = book;
    _bookViewUI = &bookViewUI;
    manager->SendAnalyticEvent(AnalyticEventType::BookView, {book.name});

    gameObject().SetActive(true);
    GameObjectExtensions::SetActive(_fields.bottomPanelToggle, false);
    if (_fields.detailedScroll) {
        _fields.detailedScroll->StopMovement();
        _fields.detailedScroll->SetNormalizedPosition(engine::Axis::Vertical, 1.0f);
    }
    // Puts the two description buttons into the collapsed state. The text it writes is still the
    // previous one; it is replaced below, once the new short form exists.
    CloseDescriptionHandler();

    // Only a stored 1 means favourite; StoreFavorite writes 1 or 0 under the same key.
    _isFavorite = RecordEntries::Integer(book.name + std::string(FavoriteSuffix)) == 1;
    ShowStar();

    const int chapter = CurrentChapter();
    SetText(_fields.storyNameText, DataConvertExtentions::Translate(book.visualName));

    const bool started = chapter != 0 || PlayerPrefsHandler::Store().GetInt(PlayerPrefsHandler::CURRENT_NODE_INT()) != 0;
    SetText(_fields.readButtonText, DataConvertExtentions::Translate(started ? ContinueKey : ReadStoryKey));
    GameObjectExtensions::SetActive(_fields.readButtonGO, book.bookType != BookTypeEnum::Soon);

    std::string genres;
    for (const std::string& genre : book.genres) {
        genres += DataConvertExtentions::Translate(genre) + ", ";
    }
    // Each genre was added with a trailing ", ", so "A, B, " loses its last two characters.
    // Without the check, a book with no genres would make size() - 2 wrap round to a huge length.
    if (!genres.empty()) {
        genres.resize(genres.size() - 2);
    }
    SetText(_fields.genreText, std::move(genres));

    _longDescription = DataConvertExtentions::Translate(book.description);
    _shortDescription = ShortDescription(_longDescription);
    SetText(_fields.descriptionText, _shortDescription);

    const int seasonCount = static_cast<int>(book.seasons.size());
    // Tabs beyond the book's seasons are hidden: with three tabs and two seasons, the third goes.
    // Every tab is set, so those hidden for an earlier book come back.
    for (std::size_t tab = 0; tab < _fields.seasonButtons.size(); ++tab) {
        GameObjectExtensions::SetActive(_fields.seasonButtons[tab], static_cast<int>(tab) < seasonCount);
    }
    if (seasonCount == 0) {
        engine::Log::Error("varmo - book " + book.name + " has no season to show");
    } else {
        // Looks for the season that holds the reader's chapter, from the last one backwards, and
        // keeps the last when none does. With ids 0 to 9 and 10 to 14, chapter 12 opens the second
        // season, and so does 15, which is in neither.
        int selected = seasonCount - 1;
        for (int season = seasonCount - 1; season >= 0; --season) {
            const std::vector<Chapter>& chapters = book.seasons[static_cast<std::size_t>(season)].chapters;
            if (std::any_of(chapters.begin(), chapters.end(),
                            [chapter](const Chapter& candidate) { return candidate.chapterId == chapter; })) {
                selected = season;
                break;
            }
        }
        SetChapters(selected);
    }

    // Spawn logs its own errors and returns null, so a missing template costs only the cards and
    // the page still opens.
    for (const Character& character : book.characters) {
        if (CharacterCard* card = Spawn<CharacterCard>(_fields.characterCardPrefab, _fields.characterCardPlace)) {
            card->SetData(character, chapter);
        }
    }
    for (const std::string& fact : book.doYouKnow) {
        if (DoYouKnowCard* card = Spawn<DoYouKnowCard>(_fields.doYouKnowCardPrefab, _fields.doYouKnowCardPlace)) {
            card->SetData(fact);
        }
    }
    // The block is hidden, and no stat card is made, for a book whose stats type is neither of
    // these two.
    const bool hasStats =
        book.bookStatsType == BookStatsTypeEnum::OnlyMC || book.bookStatsType == BookStatsTypeEnum::Both;
    GameObjectExtensions::SetActive(_fields.statCardBlock, hasStats);
    if (hasStats) {
        for (const McStat& stat : book.mcStats) {
            if (StatCard* card = Spawn<StatCard>(_fields.statCardPrefab, _fields.statCardPlace)) {
                card->SetData(stat.id, stat.icon, true);
            }
        }
    }
    RebuildLayout();
}

void BookDetailedPanel::SetChapters(int seasonIndex) {
    if (!_book || seasonIndex < 0 || static_cast<std::size_t>(seasonIndex) >= _book->seasons.size()) {
        engine::Log::Warning(fmt::format("varmo - season {0} is not a season of the open book", seasonIndex));
        return;
    }
    // Ignores an index without a checkmark, so the previous season may be one that has no tab
    // here.
    const auto colorCheckmark = [this](int index, engine::Color color) {
        if (index >= 0 && static_cast<std::size_t>(index) < _fields.seasonCheckmarks.size() &&
            _fields.seasonCheckmarks[static_cast<std::size_t>(index)]) {
            _fields.seasonCheckmarks[static_cast<std::size_t>(index)]->SetColor(color);
        }
    };
    // The old mark is dimmed before the new one is lit; the other way round, choosing the current
    // season again would leave it dimmed.
    colorCheckmark(_currentSeason, HomeShapes::NotSelectedColor);
    colorCheckmark(seasonIndex, HomeShapes::SelectedColor);
    _currentSeason = seasonIndex;

    const Season& season = _book->seasons[static_cast<std::size_t>(seasonIndex)];
    if (_fields.coverImage) {
        _fields.coverImage->SetSpriteKey(season.loadingImage);
    }
    if (_fields.loadingImage) {
        _fields.loadingImage->SetSpriteKey(season.loadingImage);
    }
    NetworkManager* manager = NetworkManager::NM();
    if (manager) {
        manager->SetLoadingImage(season.loadingImage);
    }

    // The cards of the season shown before go first, so the list holds only the chapters of the
    // chosen one.
    if (_fields.chapterCardPlace) {
        engine::GameObject& place = *_fields.chapterCardPlace;
        for (int child = 0; child < place.ChildCount(); ++child) {
            engine::GameObject::Destroy(place.Child(child));
        }
    }
    if (!_bookViewUI) {
        engine::Log::Error("varmo - the book page has no controller for its chapter cards");
        return;
    }
    // Read anew at each change of season, so the cards follow the progress stored by then.
    const int chapter = CurrentChapter();
    for (const Chapter& entry : season.chapters) {
        if (ChapterCard* card = Spawn<ChapterCard>(_fields.chapterCardPrefab, _fields.chapterCardPlace)) {
            card->SetData(entry, chapter, _book->numberOfChapter, *_bookViewUI);
        }
    }
    RebuildLayout();
}

// The star changes at once, ahead of the write. While a write is under way further taps are
// dropped, so two writes of the mark cannot overlap.
void BookDetailedPanel::SetBookFavorite() {
    if (_savingFavorite || !_book) {
        return;
    }
    _isFavorite = !_isFavorite;
    ShowStar();
    _savingFavorite = true;
    const engine::Task<> storing = StoreFavorite(_isFavorite);
}

engine::Task<> BookDetailedPanel::StoreFavorite(bool favorite) {
    try {
        NetworkManager* manager = NetworkManager::NM();
        if (!manager) {
            throw std::logic_error("the back end has ended");
        }
        manager->ShowLoader(true, LoaderType::Transparent);
        // The key is built before the wait, so the write keeps to the book that was open when it
        // began.
        auto write = manager->SetDatabaseEntryAsync(_book->name + std::string(FavoriteSuffix), favorite ? 1 : 0);
        co_await write;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("varmo - the favourite mark could not be stored: ") + error.what());
    }
    // Asks for the manager again, because the back end may have ended during the wait. Being
    // outside the try block, this takes the loader away after a failure too.
    if (NetworkManager* manager = NetworkManager::NM()) {
        manager->ShowLoader(false, LoaderType::Transparent);
    }
    // Cleared on success and on a caught error alike; otherwise SetBookFavorite would refuse every
    // later tap.
    _savingFavorite = false;
}

void BookDetailedPanel::ReadAllHandler() {
    GameObjectExtensions::SetActive(_fields.buttonClose, true);
    GameObjectExtensions::SetActive(_fields.buttonOpen, false);
    SetText(_fields.descriptionText, _longDescription);
    RebuildLayout();
}

void BookDetailedPanel::CloseDescriptionHandler() {
    GameObjectExtensions::SetActive(_fields.buttonClose, false);
    GameObjectExtensions::SetActive(_fields.buttonOpen, true);
    SetText(_fields.descriptionText, _shortDescription);
    RebuildLayout();
}

void BookDetailedPanel::ShowStar() {
    if (!_fields.starImage) {
        return;
    }
    const StarLook& look = _isFavorite ? _fields.enabledLike : _fields.disabledLike;
    _fields.starImage->SetSpriteKey(look.spriteKey);
    _fields.starImage->SetColor(look.color);
}

// Builds a card under place and returns its component, or logs and returns null, so callers must
// test the result. The body is in this source file, so only code here can instantiate it for a new
// card type.
template <class Card>
Card* BookDetailedPanel::Spawn(const engine::Templates::Builder& prefab,
                               const engine::Ref<engine::GameObject>& place) const {
    if (!prefab || !place) {
        engine::Log::Error("varmo - the book page has no card template or place for a card");
        return nullptr;
    }
    engine::GameObject& copy = prefab(place.Get());
    if (Card* card = copy.GetComponent<Card>()) {
        return card;
    }
    engine::Log::Error("varmo - a card template of the book page made a card of the wrong kind");
    // A copy without the wanted component is destroyed, or it would stay on the page as an
    // unfilled card.
    engine::GameObject::Destroy(copy);
    return nullptr;
}

void BookDetailedPanel::RebuildLayout() const {
    if (_fields.groupUpdater) {
        engine::LayoutRebuilder::MarkForRebuild(*_fields.groupUpdater);
    }
}

// Gives 0 when no book is open, the same value as for a reader at the first chapter.
int BookDetailedPanel::CurrentChapter() const {
    return _book ? RecordEntries::Integer(_book->name + std::string(BookViewUI::ChapterSuffix)) : 0;
}

} // namespace varmo
