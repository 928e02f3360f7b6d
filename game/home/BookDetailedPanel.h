#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/math/Color.h"
#include "game/model/Book.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine

namespace varmo {

class BookViewUI;
class ContentImage;
class RoundedRect;

// The book page: title, genres, a short or full description, the read button, season tabs with the
// chapter cards of the chosen season, the characters, the main character's stats, the do-you-know facts
// and the favourite star. Its cards are made afresh each time it opens and remove themselves when it
// closes.
class BookDetailedPanel : public engine::Behaviour {
public:
    // The collapsed description keeps this many pieces of the text.
    static constexpr int ShortDescriptionPieces = 25;
    static constexpr std::string_view ContinueKey = "Продолжить";
    static constexpr std::string_view ReadStoryKey = "Читать историю";
    static constexpr std::string_view FavoriteSuffix = "favorite";

    // How the favourite star looks in one state.
    struct StarLook {
        std::string spriteKey;
        engine::Color color;
    };

    // What the scene builder sets. The card templates build a card under the place they are given.
    struct Fields {
        engine::Ref<engine::GameObject> bottomPanelToggle;
        engine::Ref<engine::ScrollRect> detailedScroll;
        // The page's layout root, rebuilt when its content changes.
        engine::Ref<engine::RectTransform> groupUpdater;
        engine::Ref<engine::Text> storyNameText;
        engine::Ref<engine::Text> genreText;
        engine::Ref<engine::Text> descriptionText;
        engine::Ref<engine::Text> readButtonText;
        engine::Ref<engine::GameObject> readButtonGO;
        engine::Ref<engine::GameObject> buttonClose;
        engine::Ref<engine::GameObject> buttonOpen;
        engine::Ref<engine::GameObject> statCardBlock;
        engine::Ref<ContentImage> coverImage;
        engine::Ref<ContentImage> loadingImage;
        engine::Ref<ContentImage> starImage;
        StarLook disabledLike;
        StarLook enabledLike;
        std::vector<engine::Ref<engine::GameObject>> seasonButtons;
        std::vector<engine::Ref<RoundedRect>> seasonCheckmarks;
        engine::Templates::Builder chapterCardPrefab;
        engine::Templates::Builder characterCardPrefab;
        engine::Templates::Builder doYouKnowCardPrefab;
        engine::Templates::Builder statCardPrefab;
        engine::Ref<engine::GameObject> chapterCardPlace;
        engine::Ref<engine::GameObject> characterCardPlace;
        engine::Ref<engine::GameObject> doYouKnowCardPlace;
        engine::Ref<engine::GameObject> statCardPlace;
    };

    BookDetailedPanel(engine::GameObject& owner, Fields fields);

    // Opens the page of the current book.
    void OpenDetailedBookPanel(const Book& book, BookViewUI& bookViewUI);
    // Shows the chapters of the season (a season tab); an index the book has no season for is ignored.
    void SetChapters(int seasonIndex);
    // The star: flips the favourite mark and stores it behind the transparent loader; taps while it is being
    // stored are ignored.
    void SetBookFavorite();
    // Expands and collapses the description.
    void ReadAllHandler();
    void CloseDescriptionHandler();

    // The first pieces of the text split at every space-like character (empty pieces count), joined by
    // single spaces, followed by " ...".
    static std::string ShortDescription(std::string_view text);

    int CurrentSeason() const { return _currentSeason; }
    bool IsFavorite() const { return _isFavorite; }

private:
    engine::Task<> StoreFavorite(bool favorite);
    void ShowStar();
    // Builds a card from the template under the place; null (and an error log line) when that fails.
    template <class Card>
    Card* Spawn(const engine::Templates::Builder& prefab, const engine::Ref<engine::GameObject>& place) const;
    void RebuildLayout() const;
    int CurrentChapter() const;

    Fields _fields;
    std::optional<Book> _book;
    engine::Ref<BookViewUI> _bookViewUI;
    std::string _shortDescription;
    std::string _longDescription;
    bool _isFavorite = false;
    bool _savingFavorite = false;
    int _currentSeason = 0;
};

} // namespace varmo
