#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EndDragHandler.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace varmo {

class BotPanelToggle;

// Turns a finished swipe over its object into an action: a swipe to the right presses a back button, a swipe
// down presses a close button, sideways swipes change the home panel or the wardrobe page. Dragging itself
// does nothing; only where the drag ended counts.
class SwipeHandler : public engine::Behaviour, public engine::DragHandler, public engine::EndDragHandler {
public:
    enum class SwipeActionType { BackButton = 0, ChangeToggle = 1, CloseDown = 2, Costumization = 3 };
    enum class DraggedDirection { Up = 0, Down = 1, Right = 2, Left = 3 };
    // Turns the wardrobe view's page: true for the next one (a swipe to the left).
    using SwipeCostumization = std::function<void(bool next)>;

    struct Fields {
        SwipeActionType swipeActionType = SwipeActionType::BackButton;
        engine::Ref<engine::Button> button;
        engine::Ref<BotPanelToggle> botPanelToggle;
        SwipeCostumization customizationViewUI;
    };

    SwipeHandler(engine::GameObject& owner, Fields fields);

    // Right or Left when the drag went more sideways than up or down, else Up or Down; no movement is Down.
    static DraggedDirection GetDragDirection(engine::Vector2 dragVector);

    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    Fields _fields;
};

} // namespace varmo
