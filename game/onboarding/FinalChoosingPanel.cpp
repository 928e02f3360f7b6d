/*
 * Turns three left-or-right picks into pictures, keeps one of them marked and passes that
 * picture's book on to the first-time pop-up. SetData fills and shows the panel, ChooseFavorite
 * moves the mark and unlocks the start button, and StartBook reads the marked index. Pictures,
 * marks, sprite pairs and book positions are all matched by the same index, 0 to 2.
 */
#include "game/onboarding/FinalChoosingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/onboarding/FirstTimePopUp.h"

#include <string>

namespace varmo {

FinalChoosingPanel::FinalChoosingPanel(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

// Gathers the separate fields in picture order so the callers can loop by index; an unset
// reference comes back as null and must be checked.
std::array<engine::Image*, FinalChoosingPanel::PictureCount> FinalChoosingPanel::Images() const {
    return {_fields.firstImage.Get(), _fields.secondImage.Get(), _fields.thirdImage.Get()};
}

std::array<engine::GameObject*, FinalChoosingPanel::PictureCount> FinalChoosingPanel::Marks() const {
    return {_fields.firstActive.Get(), _fields.secondActive.Get(), _fields.thirdActive.Get()};
}

void FinalChoosingPanel::SetData(const std::array<bool, PictureCount>& choose) {
    const std::array<const Pair*, PictureCount> pairs{&_fields.firstPair, &_fields.secondPair,
                                                      &_fields.thirdPair};
    const std::array<engine::Image*, PictureCount> images = Images();
    for (std::size_t picture = 0; picture < PictureCount; ++picture) {
        if (images[picture]) {
            // A pick of true takes sprite 0 of the pair, the left character, and false takes
            // sprite 1.
            images[picture]->SetSprite((*pairs[picture])[choose[picture] ? 0 : 1]);
        }
    }
    if (_fields.startButton) {
        _fields.startButton->SetInteractable(false);
    }
    gameObject().SetActive(true);
}

void FinalChoosingPanel::ChooseFavorite(int index) {
    // Rejected before favIndex changes, so a wrong index leaves the earlier mark and the button as
    // they were.
    if (index < 0 || index >= PictureCount) {
        engine::Log::Error("varmo - onboarding: no picture " + std::to_string(index) + " to choose");
        return;
    }
    favIndex = index;
    const std::array<engine::GameObject*, PictureCount> marks = Marks();
    // Every mark is written, not just the new one, which is what switches the previous mark off.
    for (int picture = 0; picture < PictureCount; ++picture) {
        if (engine::GameObject* mark = marks[static_cast<std::size_t>(picture)]) {
            mark->SetActive(picture == index);
        }
    }
    if (_fields.startButton) {
        _fields.startButton->SetInteractable(true);
    }
}

void FinalChoosingPanel::StartBook() {
    FirstTimePopUp* firstTime = _fields.firstTime.Get();
    // The start button takes taps only once a picture is marked.
    if (!firstTime || favIndex < 0) {
        return;
    }
    // With the default positions {5, 8, 6}, marking picture 1 starts book 8.
    firstTime->StartBook(_fields.bookIndexes[static_cast<std::size_t>(favIndex)]);
}

} // namespace varmo
