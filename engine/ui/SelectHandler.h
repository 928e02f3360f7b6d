#pragma once

namespace engine {

// A component told when a press makes its object the selected one, and when another press takes that away
// (an input field starts and ends editing with these).
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

} // namespace engine
