#pragma once

namespace engine {

struct PointerEventData;

// A component told when the pointer pressed on it has moved past the drag threshold.
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
