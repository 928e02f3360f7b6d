#pragma once

namespace engine {

struct PointerEventData;

// A component told when the pointer whose press it received is released (wherever that happens).
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

} // namespace engine
