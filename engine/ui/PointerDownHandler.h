#pragma once

namespace engine {

struct PointerEventData;

// A component that wants to know when a pointer goes down on its object or below it.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

} // namespace engine
