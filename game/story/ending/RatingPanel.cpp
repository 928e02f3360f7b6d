/*
 * Keeps the continue button off until a star is tapped, then stores the chosen number and swaps
 * the rating page for the finish page. SetRating may run many times and the last number wins.
 * Continue hands that number to StoreRating once, and the pages are swapped after the write has
 * ended, whether it succeeded or threw.
 */
#include "game/story/ending/RatingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/backend/NetworkManager.h"

#include <exception>
#include <string>

namespace varmo {

RatingPanel::RatingPanel(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

void RatingPanel::Awake() {
    if (engine::Button* button = _fields.continueButton.Get()) {
        button->SetInteractable(false);
    }
}

void RatingPanel::SetRating(int number) {
    if (engine::Button* button = _fields.continueButton.Get()) {
        button->SetInteractable(true);
    }
    _rating = number;
    // Stars count from 0 and number from 1: with number 3 the stars 0, 1 and 2 get the enabled
    // look and the rest the disabled one.
    for (std::size_t star = 0; star < _fields.rateButtons.size(); ++star) {
        engine::Button* button = _fields.rateButtons[star].Get();
        engine::Image* image = button ? button->gameObject().GetComponent<engine::Image>() : nullptr;
        if (image) {
            const StarLook& look =
                static_cast<int>(star) < number ? _fields.enabledButton : _fields.disabledButton;
            image->SetSprite(look.sprite);
            image->SetColor(look.color);
        }
    }
}

void RatingPanel::Continue() {
    if (_continued || _rating == 0) {
        return;
    }
    // Set before StoreRating starts, because that task can suspend at its write and let another
    // tap in.
    _continued = true;
    StoreRating();
}

engine::Task<> RatingPanel::StoreRating() {
    NetworkManager& network = *NetworkManager::NM();
    const std::string book = network.GetBookName();
    int chapter = 0;
    network.GetDatabaseEntry(book + "chapter", chapter);
    auto write = network.ChangeDatabaseEntryByIndexAsync(book + "rating", _rating, chapter);
    try {
        co_await write;
        network.SendAnalyticEvent(AnalyticEventType::ChapterRate,
                                  {book, std::to_string(chapter), std::to_string(_rating)});
    } catch (const std::exception& error) {
        // The rating is the reader's opinion, not progress: the reward page still opens.
        engine::Log::Error(std::string("varmo - chapter rating was not stored: ") + error.what());
    }
    // Reached after a failed write too, since the catch above does not leave the method.
    if (engine::GameObject* page = _fields.ratingPanel.Get()) {
        page->SetActive(false);
    }
    if (engine::GameObject* page = _fields.finishPanel.Get()) {
        page->SetActive(true);
    }
}

} // namespace varmo
