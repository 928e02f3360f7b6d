/*
 * Steps through the teaser lines by a single counter, which serves both as the index of the next
 * line and as the sign that the answers are due. After the answers appear the tap area is switched
 * off, and either answer leads to the first-time pop-up.
 */
#include "game/onboarding/FirstPanelsProfiling.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/onboarding/FirstTimePopUp.h"

#include <string>

namespace varmo {

FirstPanelsProfiling::FirstPanelsProfiling(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

void FirstPanelsProfiling::NextSlide() {
    // Sent before the counter moves: the four lines report 1 to 4, and the tap that reveals the
    // answers reports 5.
    NetworkManager::NM()->SendAnalyticEvent(AnalyticEventType::OnboardScreenView,
                                            {std::to_string(counter + 1)});
    if (counter == 0 && _fields.textFrame) {
        _fields.textFrame->SetActive(true);
    }
    if (counter >= SlideCount) {
        if (_fields.answer1Frame) {
            _fields.answer1Frame->SetActive(true);
        }
        if (_fields.answer2Frame) {
            _fields.answer2Frame->SetActive(true);
        }
        if (_fields.backgroundButton) {
            _fields.backgroundButton->SetInteractable(false);
        }
        return;
    }
    // The early return above keeps the counter within 0 to 3 here, so the index fits the array.
    if (_fields.description) {
        _fields.description->SetText(
            DataConvertExtentions::Translate(_fields.texts[static_cast<std::size_t>(counter)]));
    }
    ++counter;
}

void FirstPanelsProfiling::StartBookReading() {
    FirstTimePopUp* firstTime = _fields.firstTime.Get();
    // Checked before the event is sent, so a second tap during a running start does not report the
    // finish twice.
    if (!firstTime || firstTime->IsStartingBook()) {
        return;
    }
    NetworkManager::NM()->SendAnalyticEvent(AnalyticEventType::OnboardFinish, {});
    firstTime->StartBook(_fields.bookIndex);
}

} // namespace varmo
