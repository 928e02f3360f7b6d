#pragma once

namespace engine {

struct PointerEventData;

// A component told of a click: a press and release on its object (or below) without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

} // namespace engine
