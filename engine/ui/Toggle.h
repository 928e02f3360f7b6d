#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// A control that a tap switches on or off, raising onValueChanged with the new state. Its graphic (a
// checkmark) is enabled exactly while it is on. In a toggle group, turning one on turns the others off, and
// the last one on cannot be switched off unless the group allows it.
class Toggle : public Selectable, public PointerClickHandler {
public:
    using Selectable::Selectable;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    // Changes the state (and the group's) without raising onValueChanged anywhere.
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Event<bool>& onValueChanged() { return _onValueChanged; }

    Graphic* graphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const { return _group.Get(); }
    // Joins the group (leaving any other); null leaves.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    // Off whatever the group's rule (the group itself calls it).
    void SwitchOff(bool notify);
    void ShowGraphic();

    bool _isOn = false;
    Ref<Graphic> _graphic;
    Ref<ToggleGroup> _group;
    Event<bool> _onValueChanged;
};

} // namespace engine
