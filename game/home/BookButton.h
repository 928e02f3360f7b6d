#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerClickHandler.h"
#include "game/model/Book.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Slider;
class Text;
} // namespace engine

namespace varmo {

class BookViewUI;
class ContentImage;

// One book card of the home screen's grids: cover, title, the badge of the book's type (catalogue grid), the
// reader's progress and, in "your books", the next chapter. A tap opens the book's page.
class BookButton : public engine::Behaviour, public engine::PointerClickHandler {
public:
    // Titles from this many characters (UTF-16 code units) on are cut.
    static constexpr int TitleLength = 20;
    static constexpr std::string_view ChapterWordKey = "Глава";

    // What the card template sets.
    struct Fields {
        engine::Ref<ContentImage> rawImage;
        engine::Ref<engine::Text> bookNameText;
        engine::Ref<engine::Text> chapterIdText;
        engine::Ref<engine::GameObject> progressFrame;
        engine::Ref<engine::Slider> progressSlider;
        engine::Ref<engine::GameObject> ratingFrame;
        engine::Ref<engine::Text> ratingText;
        engine::Ref<engine::GameObject> soonFrame;
        engine::Ref<engine::GameObject> newFrame;
        engine::Ref<engine::GameObject> proFrame;
        // Layouts rebuilt when the card is shown.
        std::vector<engine::Ref<engine::RectTransform>> groups;
    };

    BookButton(engine::GameObject& owner, Fields fields);

    // Shows the catalogue's book at the index; isYours marks a card of "your books". An index outside the
    // catalogue leaves the card without a book.
    void SetUp(BookViewUI& bookViewUI, int bookIndex, bool isYours);
    // The title as a card shows it: cut to TitleLength characters followed by "..." and a line break.
    static std::string CropString(std::string_view text);

    // Null while the card has no book.
    const Book* GetBook() const { return _book ? &*_book : nullptr; }
    int BookIndex() const { return _bookIndex; }

    // Refreshes the title and the chapter label, which may have changed while the card was hidden.
    void OnEnable() override;
    // Opens the book's page.
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    void ShowNameAndChapter(int chapter);
    static int ChapterOf(const Book& book);

    Fields _fields;
    int _bookIndex = -1;
    engine::Ref<BookViewUI> _bookViewUI;
    std::optional<Book> _book;
};

} // namespace varmo
