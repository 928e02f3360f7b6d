/*
 * Builds a disc image and pulses its colour with one endlessly looping tween. Create sets the
 * image up before adding the component, because Start looks the image up on the same object. Start
 * then begins the pulse at once or after the configured delay, and OnDestroy ends it.
 */
#include "game/story/ui/LoadingCircleAnimation.h"

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/story/ui/DialogShapes.h"

#include <utility>

namespace varmo {

LoadingCircleAnimation::LoadingCircleAnimation(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

LoadingCircleAnimation& LoadingCircleAnimation::Create(engine::GameObject& parent, float diameter, Fields fields) {
    engine::RectTransform& rect = engine::RectTransform::Create("LoadingCircle", parent);
    rect.SetSizeDelta({diameter, diameter});
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetSprite(DialogShapes::Disc());
    // The dim colour is also the tween's first value, so the pulse starts without a jump; it is
    // read before fields is moved from below.
    image.SetColor(fields.colorMin);
    image.SetRaycastTarget(false);
    return rect.gameObject().AddComponent<LoadingCircleAnimation>(std::move(fields));
}

void LoadingCircleAnimation::Start() {
    _image = gameObject().GetComponent<engine::Image>();
    if (_fields.delay <= 0.0f) {
        StartPulse();
        return;
    }
    // This wait comes before the tween's own start delay: with delay 2 the colour begins to change
    // 3 seconds after Start.
    StartCoroutine([this, delay = static_cast<double>(_fields.delay)]() -> engine::Task<> {
        co_await engine::Delay(delay);
        StartPulse();
    });
}

void LoadingCircleAnimation::StartPulse() {
    engine::Image* image = _image.Get();
    // Keeps a second tween from driving the same image while one is active.
    if (!image || _sequence.IsActive()) {
        return;
    }
    // Up to the bright colour and back down, as one tween played forwards and backwards: the engine's
    // sequences play once, a single tween loops.
    const engine::Color low = _fields.colorMin;
    const engine::Color high = _fields.colorMax;
    engine::Ref<engine::Image> target = *image;
    // One pass takes half a second, so a full pulse takes one. With the default colours a blend of
    // 0.5 gives an alpha of 0.65, halfway between 0.3 and 1.
    _sequence = engine::Tweens::Value(
                    0.0f, 1.0f, halfPulseSeconds,
                    [target, low, high](float blend) {
                        if (engine::Image* pulsing = target.Get()) {
                            pulsing->SetColor(engine::Color::Lerp(low, high, blend));
                        }
                    },
                    image)
                    .SetDelay(pulseStartDelaySeconds)
                    .SetLoops(-1, engine::LoopType::Yoyo);
}

// A tween with endless loops does not finish by itself, so it is stopped here.
void LoadingCircleAnimation::OnDestroy() { _sequence.Kill(); }

} // namespace varmo
