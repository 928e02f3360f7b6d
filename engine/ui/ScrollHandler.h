#pragma once

namespace engine {

struct PointerEventData;

// A component that a mouse wheel turned over it (or over its descendants) scrolls.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

} // namespace engine
