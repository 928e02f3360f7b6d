/*
 * Fills a card from one catalogue entry. SetUp has to come first: while _book is empty, OnEnable
 * and OnPointerClick do nothing. The reader's progress is not kept in the card; ChapterOf reads it
 * from the record entries at each set-up and each enabling, and ShowNameAndChapter turns it into
 * the label.
 */
#include "game/home/BookButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/GameObjectExtensions.h"
#include "game/home/BookViewUI.h"
#include "game/home/ContentImage.h"
#include "game/home/RecordEntries.h"

#include <fmt/format.h>
#include <utility>

namespace varmo {
BookButton::BookButton(engine::GameObject& owner, Fields fields) : Behaviour(owner), _fields(std::move(fields)) {}

std::string BookButton::CropString(std::string_view text) {
    return DataConvertExtentions::CropString(text, TitleLength);
}

void BookButton::SetUp(BookViewUI& bookViewUI, int bookIndex, bool isYours) {
    _bookViewUI = &bookViewUI;
    _bookIndex = bookIndex;
    // Cleared before the checks, so a card set up again with a bad index does not keep its former
    // book.
    _book.reset();
    NetworkManager* manager = NetworkManager::NM();
    if (!manager) {
        engine::Log::Error("varmo - a book card cannot be set up: the back end has ended");
        return;
    }
    const std::vector<Book>& books = manager->GetBookInfo();
    if (bookIndex < 0 || static_cast<std::size_t>(bookIndex) >= books.size()) {
        engine::Log::Warning(
            fmt::format("varmo - book index {0} is outside the catalogue of {1} books", bookIndex, books.size()));
        return;
    }
    // A copy rather than a pointer into the catalogue, so the card does not depend on that vector
    // staying unchanged.
    _book = books[static_cast<std::size_t>(bookIndex)];
    const Book& book = *_book;

    if (_fields.rawImage) {
        // A book without seasons gets an empty key, because front() on an empty list is undefined.
        _fields.rawImage->SetSpriteKey(book.seasons.empty() ? std::string() : book.seasons.front().loadingImage);
    }
    if (_fields.ratingText) {
        _fields.ratingText->SetText(book.rating.value_or(""));
    }
    // At most one of the four frames is on, and none for "your books". Each is set either way, so
    // a reused card loses the badge of its former book.
    GameObjectExtensions::SetActive(_fields.ratingFrame, !isYours && book.bookType == BookTypeEnum::Normal);
    GameObjectExtensions::SetActive(_fields.newFrame, !isYours && book.bookType == BookTypeEnum::New);
    GameObjectExtensions::SetActive(_fields.proFrame, !isYours && book.bookType == BookTypeEnum::Pro);
    GameObjectExtensions::SetActive(_fields.soonFrame, !isYours && book.bookType == BookTypeEnum::Soon);

    const int chapter = ChapterOf(book);
    // A catalogue card shows progress only once the stored chapter is not 0, a "your books" card
    // even at 0. A stored 3 of 12 chapters puts the slider at 0.25.
    if (isYours || chapter != 0) {
        GameObjectExtensions::SetActive(_fields.progressFrame, true);
        if (_fields.progressSlider) {
            // A book with no released chapter has no progress to show (and no fraction to take).
            const float progress = book.numberOfChapter > 0
                                       ? static_cast<float>(chapter) / static_cast<float>(book.numberOfChapter)
                                       : 0.0f;
            _fields.progressSlider->SetValueWithoutNotify(progress);
        }
    } else {
        GameObjectExtensions::SetActive(_fields.progressFrame, false);
    }
    if (_fields.chapterIdText) {
        _fields.chapterIdText->gameObject().SetActive(isYours);
    }
    ShowNameAndChapter(chapter);
}

void BookButton::OnEnable() {
    if (!_book) {
        return;
    }
    ShowNameAndChapter(ChapterOf(*_book));
    for (const engine::Ref<engine::RectTransform>& group : _fields.groups) {
        if (group) {
            engine::LayoutRebuilder::MarkForRebuild(*group);
        }
    }
}

void BookButton::OnPointerClick(engine::PointerEventData&) {
    if (_book && _bookViewUI) {
        _bookViewUI->OpenDetailedBookPanel(*_book, _bookIndex);
    }
}

// Reads _book without a check, so a caller must make sure the card has one, as SetUp and OnEnable
// do.
void BookButton::ShowNameAndChapter(int chapter) {
    if (_fields.bookNameText) {
        _fields.bookNameText->SetText(CropString(DataConvertExtentions::Translate(_book->visualName)));
    }
    if (_fields.chapterIdText) {
        // The stored chapter counts from 0 and the label from 1, so a stored 0 is shown as chapter
        // 1.
        _fields.chapterIdText->SetText(
            fmt::format("{0} {1}", DataConvertExtentions::Translate(ChapterWordKey), chapter + 1));
    }
}

int BookButton::ChapterOf(const Book& book) {
    return RecordEntries::Integer(book.name + std::string(BookViewUI::ChapterSuffix));
}

} // namespace varmo
