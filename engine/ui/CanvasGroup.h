#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

// Settings for a whole subtree of the interface: an opacity that multiplies every graphic below (fades of
// panels), whether the controls below take input, and whether the graphics below can be hit by the pointer
// at all. Nested groups multiply their opacities; any group that is not interactable or does not block
// raycasts turns that off for everything below it.
class CanvasGroup : public Behaviour {
public:
    using Behaviour::Behaviour;

    float alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    // Whether every enabled group on the object and above it lets controls take input.
    static bool AllowsInteraction(const GameObject& object);

    void OnEnable() override { RefreshControls(); }
    void OnDisable() override { RefreshControls(); }

private:
    // Controls below show their disabled look when a group stops them.
    void RefreshControls();

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace engine
