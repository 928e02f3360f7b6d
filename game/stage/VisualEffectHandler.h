#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/stage/EffectType.h"

#include <array>

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace varmo {

// The stage's screen-wide fade layer: a black and a white panel inside one interface group whose opacity the
// fades drive. The opacity is never reset between fades: each starts from where the last one left it, and a
// panel is shown only while a fade uses it.
class VisualEffectHandler : public engine::Behaviour {
public:
    // What the stage builder sets, as an editor would.
    struct Fields {
        engine::Ref<engine::CanvasGroup> canvasGroup;
        // Indexed by EffectType: the black panel, the white panel.
        std::array<engine::Ref<engine::GameObject>, 2> graphics;
    };

    VisualEffectHandler(engine::GameObject& owner, Fields fields);

    void ShowEffectPanel(EffectType type);
    void HideEffectPanel(EffectType type);
    // Tweens the group's opacity from where it is to 1 (FadeIn) or 0 (FadeOut) over time seconds; completes
    // with the tween. Without a group there is nothing to fade: logged, completes at once.
    engine::Task<> FadeIn(float time);
    engine::Task<> FadeOut(float time);

    const Fields& GetFields() const { return _fields; }

private:
    engine::Task<> FadeTo(float alpha, float time);
    engine::GameObject* Panel(EffectType type) const;

    Fields _fields;
};

} // namespace varmo
