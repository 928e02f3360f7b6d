#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Toggle;

// Keeps at most one of its toggles on (tabs, the bottom bar). Unless switching off is allowed, one stays on:
// when the group starts with none on, its first toggle is turned on.
class ToggleGroup : public Behaviour {
public:
    using Behaviour::Behaviour;

    bool allowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);

    void Start() override;

private:
    friend class Toggle;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // A toggle of the group has turned on: the others turn off.
    void TurnOthersOff(const Toggle& on, bool notify);
    void TurnOffAllBut(const Toggle* kept, bool notify);
    bool AnyOtherOn(const Toggle& toggle) const;

    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

} // namespace engine
