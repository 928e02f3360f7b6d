#pragma once

namespace engine {

struct PointerEventData;

// A component told on press that a drag may follow (a scroll view stops its movement here).
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
