/*
 * Sorts a finished drag into one of four directions and carries out the action chosen in the
 * fields. OnEndDrag takes the straight line from press to release, so detours on the way don't
 * matter, and a direction that the action has no use for is ignored.
 */
#include "game/ui/SwipeHandler.h"

#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/shell/BotPanelToggle.h"

#include <cmath>

namespace varmo {

namespace {
constexpr float ZeroLength = 0.00001f;
} // namespace

SwipeHandler::SwipeHandler(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

SwipeHandler::DraggedDirection SwipeHandler::GetDragDirection(engine::Vector2 dragVector) {
    const float length = dragVector.Length();
    const engine::Vector2 direction = length > ZeroLength ? dragVector / length : engine::Vector2();
    // A tie counts as vertical, and so does the zero vector that stands in for a drag too short to
    // normalise. (30, -20) gives Right, while (20, -20) gives Down.
    if (std::abs(direction.x) > std::abs(direction.y)) {
        return direction.x > 0.0f ? DraggedDirection::Right : DraggedDirection::Left;
    }
    return direction.y > 0.0f ? DraggedDirection::Up : DraggedDirection::Down;
}

void SwipeHandler::OnDrag(engine::PointerEventData&) {}

void SwipeHandler::OnEndDrag(engine::PointerEventData& eventData) {
    const DraggedDirection direction = GetDragDirection(eventData.position - eventData.pressPosition);
    switch (_fields.swipeActionType) {
    case SwipeActionType::BackButton:
        if (direction == DraggedDirection::Right && _fields.button) {
            _fields.button->Click();
        }
        break;
    case SwipeActionType::ChangeToggle:
        if (BotPanelToggle* bar = _fields.botPanelToggle.Get()) {
            if (direction == DraggedDirection::Right) {
                bar->PreviousPanel();
            } else if (direction == DraggedDirection::Left) {
                bar->NextPanel();
            }
        }
        break;
    case SwipeActionType::CloseDown:
        if (direction == DraggedDirection::Down && _fields.button) {
            _fields.button->Click();
        }
        break;
    case SwipeActionType::Costumization:
        // An empty callback has to be skipped, as calling one throws. Left means forward, as it
        // does for the panels above, so the callback gets true for Left and false for Right.
        if (_fields.customizationViewUI &&
            (direction == DraggedDirection::Right || direction == DraggedDirection::Left)) {
            _fields.customizationViewUI(direction == DraggedDirection::Left);
        }
        break;
    }
}

} // namespace varmo
