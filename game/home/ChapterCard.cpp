/*
 * Paints one chapter card from the reader's position in the book and passes its tap on to the book
 * page. SetData has to run before a tap can do anything, since it stores the page the tap goes to.
 * The half-read mark comes from the stored preferences, not from the arguments, so it shows the
 * state at the moment SetData ran.
 */
#include "game/home/ChapterCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/home/BookViewUI.h"
#include "game/home/ContentImage.h"

#include <utility>

namespace varmo {

ChapterCard::ChapterCard(engine::GameObject& owner, Fields fields) : Behaviour(owner), _fields(std::move(fields)) {}

void ChapterCard::SetData(const Chapter& chapter, int currentChapter, int numberOfChapter, BookViewUI& bookViewUI) {
    _chapter = chapter;
    _bookViewUI = &bookViewUI;
    if (_fields.chapterName) {
        _fields.chapterName->SetText(DataConvertExtentions::Translate(chapter.chapterName));
    }
    if (_fields.chapterNumber) {
        _fields.chapterNumber->SetText(DataConvertExtentions::Translate(chapter.chapterNumber));
    }
    if (_fields.chapterImage) {
        _fields.chapterImage->SetSpriteKey(chapter.chapterImage);
    }
    const int id = chapter.chapterId;
    // With currentChapter 2 and numberOfChapter 5, chapter 1 is uncovered, chapter 3 is covered
    // with the lock and chapter 5 is covered with the soon label. The lock is switched on for
    // chapter 1 too, but stays unseen because the overlay it sits on is off.
    if (_fields.overlay) {
        _fields.overlay->SetActive(id > currentChapter || numberOfChapter == 0 || id == numberOfChapter);
    }
    if (_fields.lockImage) {
        _fields.lockImage->SetActive(id < numberOfChapter);
    }
    if (_fields.soonText) {
        _fields.soonText->SetActive(id >= numberOfChapter);
    }
    // A non-zero resume node means the current chapter has been begun, and half stands for any
    // point inside it.
    float progress = 0.0f;
    if (id < currentChapter) {
        progress = 1.0f;
    } else if (id == currentChapter && PlayerPrefsHandler::Store().GetInt(PlayerPrefsHandler::CURRENT_NODE_INT()) != 0) {
        progress = 0.5f;
    }
    if (_fields.chapterSlider) {
        _fields.chapterSlider->SetValueWithoutNotify(progress);
        _fields.chapterSlider->gameObject().SetActive(progress != 0.0f);
    }
}

void ChapterCard::OnPointerClick(engine::PointerEventData&) {
    // The tap acts on the current book and ignores which chapter the card shows.
    const NetworkManager* manager = NetworkManager::NM();
    const Book* book = manager ? manager->GetCurrentBook() : nullptr;
    if (!book || book->bookType == BookTypeEnum::Soon || !_bookViewUI) {
        return;
    }
    _bookViewUI->ShowPopUpToRestart();
}

void ChapterCard::OnDisable() {
    // An object already on its way out must not be destroyed a second time.
    if (!gameObject().IsPendingDestroy()) {
        engine::GameObject::Destroy(gameObject());
    }
}

} // namespace varmo
