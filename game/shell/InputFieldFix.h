#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace varmo {

// Puts a text input's rounded frame behind the input: one frame after start the frame becomes the first of
// its siblings, so it is drawn first.
class InputFieldFix : public engine::Behaviour {
public:
    InputFieldFix(engine::GameObject& owner, engine::RectTransform& roundedRect);

    void Start() override;

private:
    engine::Ref<engine::RectTransform> _roundedRect;
};

} // namespace varmo
