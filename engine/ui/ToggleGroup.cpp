/*
 * Tracks member toggles and switches them off together, either all or all but one. Toggles
 * register themselves and call TurnOthersOff when they go on. Both ways of switching off meet in
 * TurnOffAllBut, which uses SwitchOff because Set would refuse to turn off the last one on in a
 * group that forbids it.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
    // Registering again changes nothing, so a toggle is listed once.
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) {
        _toggles.emplace_back(toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Empty references are removed along with the toggle.
    std::erase_if(_toggles, [&toggle](const Ref<Toggle>& member) { return !member || member == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(),
                       [](const Ref<Toggle>& toggle) { return toggle && toggle->isOn(); });
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    return std::any_of(_toggles.begin(), _toggles.end(), [&toggle](const Ref<Toggle>& member) {
        return member && member.Get() != &toggle && member->isOn();
    });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& toggle : _toggles) {
        if (toggle && toggle->isOn()) {
            on.push_back(toggle.Get());
        }
    }
    return on;
}

void ToggleGroup::TurnOthersOff(const Toggle& on, bool notify) {
    TurnOffAllBut(&on, notify);
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    TurnOffAllBut(nullptr, notify);
}

void ToggleGroup::TurnOffAllBut(const Toggle* kept, bool notify) {
    // A copy: handlers of the changes may regroup toggles.
    std::vector<Ref<Toggle>> members = _toggles;
    for (const Ref<Toggle>& member : members) {
        Toggle* toggle = member.Get();
        // A null kept equals no live toggle, so then every member goes off.
        if (toggle && toggle != kept) {
            toggle->SwitchOff(notify);
        }
    }
}

void ToggleGroup::Start() {
    // If one must be on and none is, the first live member is turned on and raises its event; a
    // group without members stays as it is.
    if (_allowSwitchOff || AnyTogglesOn()) {
        return;
    }
    for (const Ref<Toggle>& toggle : _toggles) {
        if (toggle) {
            toggle->SetIsOn(true);
            return;
        }
    }
}

} // namespace engine
