/*
 * Moves the frame to the front of the sibling order from a coroutine that Start launches.
 */
#include "game/shell/InputFieldFix.h"

#include "engine/async/Awaitables.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace varmo {

InputFieldFix::InputFieldFix(engine::GameObject& owner, engine::RectTransform& roundedRect)
    : engine::Behaviour(owner), _roundedRect(roundedRect) {}

void InputFieldFix::Start() {
    const engine::Task<void> routine = StartCoroutine([this]() -> engine::Task<void> {
        co_await engine::NextFrame();
        // Looked up again after the wait, since the frame may have been destroyed in the meantime.
        if (engine::RectTransform* frame = _roundedRect.Get()) {
            frame->gameObject().SetAsFirstSibling();
        }
    });
}

} // namespace varmo
