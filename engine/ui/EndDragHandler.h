#pragma once

namespace engine {

struct PointerEventData;

// A component told when a drag it followed ends with the pointer's release.
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
