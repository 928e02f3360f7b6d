#include "game/story/answers/AnswerStackFit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace varmo {

AnswerStackFit::AnswerStackFit(engine::GameObject& owner, float spacing)
    : engine::Behaviour(owner), _spacing(spacing) {}

float AnswerStackFit::NeededHeight() const {
    float needed = 0.0f;
    int shown = 0;
    for (int index = 0; index < gameObject().ChildCount(); ++index) {
        engine::GameObject& child = gameObject().Child(index);
        if (child.activeSelf()) {
            needed += engine::RectTransform::Of(child).Size().y;
            ++shown;
        }
    }
    return needed + _spacing * static_cast<float>(std::max(shown - 1, 0));
}

void AnswerStackFit::Awake() {
    _available = engine::RectTransform::Of(gameObject()).Size().y;
}

void AnswerStackFit::LateUpdate() {
    // After the buttons have sized themselves to their text this frame; a handful of heights to add. The
    // place grows to hold the whole stack, so its layout keeps every button inside it, and is drawn scaled
    // back down to its own height.
    const float height = std::max(NeededHeight(), _available);
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    if (height == rect.Size().y) {
        return;
    }
    rect.SetSizeWithCurrentAnchors(engine::Axis::Vertical, height);
    const float scale = _available / height;
    transform().SetLocalScale({scale, scale, 1.0f});
}

} // namespace varmo
