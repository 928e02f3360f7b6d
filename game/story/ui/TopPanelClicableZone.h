#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/PointerClickHandler.h"

#include <functional>

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace varmo {

// The chapter's top panel: its buttons fade out when left untouched and come back at a tap on the panel.
// While faded the buttons neither take input nor catch taps, so a tap anywhere on the panel brings them back.
class TopPanelClicableZone : public engine::Behaviour, public engine::PointerClickHandler {
public:
    static constexpr double fadeSeconds = 1.0;

    // What the scene builder sets.
    struct Fields {
        // Seconds from creation or a tap until the buttons fade.
        float deactivateButtonsTimer = 5.0f;
        // The group of the panel's buttons.
        engine::Ref<engine::CanvasGroup> canvasGroup;
    };

    TopPanelClicableZone(engine::GameObject& owner, Fields fields);

    // Builds the panel along the top of the parent: a tap zone holding the group that the panel's buttons
    // go under (ButtonsParent).
    static TopPanelClicableZone& Create(engine::GameObject& parent, float deactivateButtonsTimer);
    engine::GameObject* ButtonsParent() const;

    // Tweens the buttons' opacity to endValue; a fade still running stops where it is.
    void Fade(float endValue, float duration, std::function<void()> onComplete);
    // Opaque over a second, then the buttons take input.
    void FadeIn();
    // Transparent over a second, then the buttons stop taking input.
    void FadeOut();

    // Fades in and schedules one more fade-out; fade-outs scheduled earlier still run.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Every showing (the first, and each time the chapter interface comes back) starts with the buttons shown
    // and fades them after the timer; a hidden panel's pending fade stopped with it.
    void OnEnable() override;

private:
    void ScheduleFadeOut();
    void SetButtonsTakeInput(bool take) const;

    Fields _fields;
    engine::TweenHandle fadeTween;
};

} // namespace varmo
