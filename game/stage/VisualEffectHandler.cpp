#include "game/stage/VisualEffectHandler.h"

#include "engine/async/CompletionSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

#include <string>
#include <utility>

namespace varmo {

VisualEffectHandler::VisualEffectHandler(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

engine::GameObject* VisualEffectHandler::Panel(EffectType type) const {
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
        return engine::Task<>::Completed();
    }
    // The tween is bound to the group: if the group goes first, the source is dropped unset and the awaiter
    // sees the fade cancelled instead of waiting for ever.
    engine::CompletionSource<> finished;
    engine::UiTweens::Fade(*group, alpha, time).OnComplete([finished]() mutable { finished.TrySetResult(); });
    return finished.GetTask();
}

} // namespace varmo
