#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
} // namespace engine

namespace varmo {

// Bobs a drag hint up and down for as long as its object lives.
class DragHolderAnimation : public engine::Behaviour {
public:
    static constexpr float TargetY = -10.0f;
    static constexpr float HalfPeriodSeconds = 1.0f;

    explicit DragHolderAnimation(engine::GameObject& owner);

    // The tween belongs to the object: it ends with it.
    void Awake() override;
};

} // namespace varmo
