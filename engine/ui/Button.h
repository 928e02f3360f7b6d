#pragma once

#include "engine/events/Event.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that raises onClick when tapped while it takes input. Scene builders bind handlers with
// onClick().Subscribe; Click runs the same path as a tap (the back key presses a button this way).
class Button : public Selectable, public PointerClickHandler {
public:
    using Selectable::Selectable;

    Event<>& onClick() { return _onClick; }
    // Raises onClick when the button takes input; a button that does not ignores it, as it ignores taps.
    void Click();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    Event<> _onClick;
};

} // namespace engine
