/*
 * Runs the stage's fades and timed special effects. Fades tween the alpha of one canvas group and
 * return a task that completes with the tween. A special effect goes through SpecialEffectRoutine,
 * which awaits the bleed or shake if there is one and then raises CameraController::NodeFinished.
 * The bleed uses the same canvas group as FadeIn and FadeOut, so a bleed and a separate fade that
 * overlap drive the same alpha.
 */
#include "game/stage/VisualEffectHandler.h"

#include "engine/async/Awaitables.h"
#include "engine/async/CompletionSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/stage/CameraController.h"
#include "game/ui/VibraHands.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace varmo {

VisualEffectHandler::VisualEffectHandler(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

engine::GameObject* VisualEffectHandler::Panel(EffectType type) const {
    // The cast to an unsigned type turns a negative value into a very large slot, so the single
    // upper bound check rejects it too.
    const auto slot = static_cast<std::size_t>(type);
    if (slot >= _fields.graphics.size() || !_fields.graphics[slot]) {
        engine::Log::Error("varmo - the stage has no fade panel " + std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    return _fields.graphics[slot].Get();
}

void VisualEffectHandler::ShowEffectPanel(EffectType type) {
    if (engine::GameObject* panel = Panel(type)) {
        panel->SetActive(true);
    }
}

void VisualEffectHandler::HideEffectPanel(EffectType type) {
    if (engine::GameObject* panel = Panel(type)) {
        panel->SetActive(false);
    }
}

engine::Task<> VisualEffectHandler::FadeIn(float time) {
    return FadeTo(1.0f, time);
}

engine::Task<> VisualEffectHandler::FadeOut(float time) {
    return FadeTo(0.0f, time);
}

engine::Task<> VisualEffectHandler::FadeTo(float alpha, float time) {
    engine::CanvasGroup* group = _fields.canvasGroup.Get();
    if (!group) {
        engine::Log::Error("varmo - the stage has no fade layer to fade");
        // Without a group the task is already complete, so an awaiting caller carries on instead
        // of stalling.
        return engine::Task<>::Completed();
    }
    // The tween is bound to the group: if the group goes first, the source is dropped unset and the awaiter
    // sees the fade cancelled instead of waiting for ever.
    engine::CompletionSource<> finished;
    // The callback keeps its own copy of the source, because this function returns long before the
    // tween ends.
    engine::UiTweens::Fade(*group, alpha, time).OnComplete([finished]() mutable { finished.TrySetResult(); });
    return finished.GetTask();
}

void VisualEffectHandler::HandleSpecialEffect(SpecialEffectType effectType, float time) {
    // The task is dropped and nobody awaits it, which is why the routine logs standard exceptions
    // itself.
    SpecialEffectRoutine(effectType, time);
}

engine::Task<> VisualEffectHandler::SpecialEffectRoutine(SpecialEffectType effectType, float time) {
    try {
        switch (effectType) {
        case SpecialEffectType::Vibrate:
            // Seconds become whole milliseconds: a time of 0.5 gives 500. Nothing is awaited here,
            // so the node finishes without waiting for the vibration to end.
            VibraHands::VibrateAndroid(static_cast<std::int64_t>(time * 1000.0f), -1);
            break;
        case SpecialEffectType::ScreenShake: {
            VibraHands::VibrateAndroid(static_cast<std::int64_t>(time * 1000.0f), -1);
            auto shake = Shaking(time);
            co_await shake;
            break;
        }
        case SpecialEffectType::BleedTransparent: {
            auto bleed = Bleed(time);
            co_await bleed;
            break;
        }
        default:
            // The border and overlay bleeds have no picture: they end at once.
            break;
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("varmo - the special effect failed: ") + error.what());
    }
    // Placed after the try block so that a logged failure still reports the node as finished, as
    // do the effects that draw nothing.
    CameraController::NodeFinished.Raise();
}

engine::Task<> VisualEffectHandler::Bleed(float time) {
    engine::GameObject* overlay = _fields.redOverlay.Get();
    if (!overlay) {
        engine::Log::Error("varmo - the stage has no red overlay to bleed");
        co_return;
    }
    overlay->SetActive(true);
    std::exception_ptr failure;
    try {
        // Each half takes half the time: for 2 seconds, 1 second up to alpha 1, then 1 second down
        // to 0. The fall starts only once the rise has completed.
        auto rise = FadeIn(time * 0.5f);
        co_await rise;
        auto fall = FadeOut(time * 0.5f);
        co_await fall;
    } catch (...) {
        // The exception is held back so that the overlay is hidden on both paths before it is
        // passed on to the caller.
        failure = std::current_exception();
    }
    // The overlay never stays up over the chapter, also when a fade broke off.
    if (engine::GameObject* shown = _fields.redOverlay.Get()) {
        shown->SetActive(false);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

engine::Task<> VisualEffectHandler::Shaking(float duration) {
    engine::Transform& moved = transform();
    const engine::Vector3 origin = moved.LocalPosition();
    float elapsed = 0.0f;
    // A duration of zero or less skips the loop, so the division by duration below never sees
    // zero.
    while (elapsed < duration) {
        elapsed += static_cast<float>(engine::Time::DeltaTime());
        const float strength = _fields.shakeCurve.Evaluate(elapsed / duration) * shakeStrength;
        const engine::Vector2 jitter = _fields.random->InsideUnitCircle();
        // Every offset is measured from the saved origin, not from the last position, so the
        // jitter cannot add up to a drift. With strength 4 and jitter (0.5, -0.25) the object sits
        // 2 right of and 1 below the origin; z is kept.
        moved.SetLocalPosition({origin.x + strength * jitter.x, origin.y + strength * jitter.y, origin.z});
        co_await engine::NextFrame();
    }
    // The last frame leaves a random offset behind, so the starting position is put back exactly.
    moved.SetLocalPosition(origin);
}

} // namespace varmo
