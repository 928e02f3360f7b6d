#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/RandomSource.h"
#include "game/stage/EffectType.h"
#include "game/stage/SpecialEffectType.h"

#include <array>
#include <memory>

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace varmo {

// The stage's screen-wide fade layer and its special effects. The fade layer is a black and a white panel
// inside one interface group whose opacity the fades drive. The opacity is never reset between fades: each
// starts from where the last one left it, and a panel is shown only while a fade uses it. The special effects
// are a red bleed through the same opacity, a shake of the handler's own object (the stage camera, so the
// whole stage shakes) and vibrations, which play whatever the reader's "vibration" setting holds.
class VisualEffectHandler : public engine::Behaviour {
public:
    // What the stage builder sets, as an editor would.
    struct Fields {
        engine::Ref<engine::CanvasGroup> canvasGroup;
        // Indexed by EffectType: the black panel, the white panel.
        std::array<engine::Ref<engine::GameObject>, 2> graphics;
        // The red panel inside the group, shown only during a bleed.
        engine::Ref<engine::GameObject> redOverlay;
        // The shake's strength over its normalised time.
        engine::AnimationCurve shakeCurve;
        // The shake's jitter; a test fixes its sequence with a seeded source.
        std::shared_ptr<engine::RandomSource> random = std::make_shared<engine::RandomSource>();
    };

    // The shake's largest offset in world units, at a curve value of 1.
    static constexpr float shakeStrength = 0.5f;

    VisualEffectHandler(engine::GameObject& owner, Fields fields);

    void ShowEffectPanel(EffectType type);
    void HideEffectPanel(EffectType type);
    // Tweens the group's opacity from where it is to 1 (FadeIn) or 0 (FadeOut) over time seconds; completes
    // with the tween. Without a group there is nothing to fade: logged, completes at once.
    engine::Task<> FadeIn(float time);
    engine::Task<> FadeOut(float time);

    // Plays the effect, then raises CameraController::NodeFinished; runs on by itself. A bleed that cannot
    // play is logged and still ends, so a waiting node goes on.
    void HandleSpecialEffect(SpecialEffectType effectType, float time);
    // Jitters the object around where it is for duration seconds, by the curve's strength, and puts it back.
    engine::Task<> Shaking(float duration);

    const Fields& GetFields() const { return _fields; }

private:
    engine::Task<> FadeTo(float alpha, float time);
    engine::Task<> SpecialEffectRoutine(SpecialEffectType effectType, float time);
    engine::Task<> Bleed(float time);
    engine::GameObject* Panel(EffectType type) const;

    Fields _fields;
};

} // namespace varmo
