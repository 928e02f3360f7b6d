/*
 * Holds an on or off state and mirrors it in the graphic's enabled flag. Clicks and the public
 * setters go through Set, which checks the group's rule before going off and has the group turn
 * the others off after going on. The group reaches its members through SwitchOff, which skips that
 * rule.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* previous = _group.Get()) {
        previous->Unregister(*this);
    }
    _group = group;
    if (group) {
        group->Register(*this);
        // A toggle that joins while on wins over members already on, and their events are raised.
        if (_isOn) {
            group->TurnOthersOff(*this, true);
        }
    }
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = _group.Get()) {
        group->Unregister(*this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) {
        return;
    }
    ToggleGroup* group = _group.Get();
    if (!on && group && !group->allowSwitchOff() && !group->AnyOtherOn(*this)) {
        return; // the group keeps one on
    }
    _isOn = on;
    ShowGraphic();
    // The others go off first, so their events precede this one's and their handlers already see
    // this toggle on.
    if (on && group) {
        group->TurnOthersOff(*this, notify);
    }
    if (notify) {
        _onValueChanged.Raise(on);
    }
}

void Toggle::SwitchOff(bool notify) {
    if (!_isOn) {
        return;
    }
    _isOn = false;
    ShowGraphic();
    if (notify) {
        _onValueChanged.Raise(false);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* graphic = _graphic.Get()) {
        graphic->SetEnabled(_isOn);
    }
}

} // namespace engine
