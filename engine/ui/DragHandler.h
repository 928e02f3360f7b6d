#pragma once

namespace engine {

struct PointerEventData;

// A component that follows a drag: the object that handles drags gets every movement while it lasts.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
