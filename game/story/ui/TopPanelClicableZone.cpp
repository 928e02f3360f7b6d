/*
 * Builds a see-through strip along the top of its parent that catches taps and holds a group of
 * buttons. Each enabling or tap starts a delayed fade-out, and a tap also fades the buttons in.
 * All fades share one tween handle, so a new fade replaces the running one, and the buttons' input
 * is switched when a fade completes.
 */
#include "game/story/ui/TopPanelClicableZone.h"

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <utility>

namespace varmo {
namespace {
constexpr float panelHeight = 200.0f;
}

TopPanelClicableZone::TopPanelClicableZone(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

TopPanelClicableZone& TopPanelClicableZone::Create(engine::GameObject& parent, float deactivateButtonsTimer) {
    engine::RectTransform& rect = engine::RectTransform::Create("TopPanel", parent);
    // Stretched to the parent's width and hung from its top edge, so the zero width below means
    // full width and only the height is fixed.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, panelHeight});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    engine::Image& zone = rect.gameObject().AddComponent<engine::Image>();
    zone.SetColor(engine::Color::Clear());

    engine::RectTransform& buttons = engine::RectTransform::Create("Buttons", rect.gameObject());
    buttons.FillParent();
    engine::CanvasGroup& group = buttons.gameObject().AddComponent<engine::CanvasGroup>();
    return rect.gameObject().AddComponent<TopPanelClicableZone>(Fields{deactivateButtonsTimer, group});
}

engine::GameObject* TopPanelClicableZone::ButtonsParent() const {
    engine::CanvasGroup* group = _fields.canvasGroup.Get();
    return group ? &group->gameObject() : nullptr;
}

void TopPanelClicableZone::OnEnable() {
    fadeTween.Kill();
    if (engine::CanvasGroup* group = _fields.canvasGroup.Get()) {
        group->SetAlpha(1.0f);
    }
    SetButtonsTakeInput(true);
    ScheduleFadeOut();
}

void TopPanelClicableZone::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    FadeIn();
    ScheduleFadeOut();
}

void TopPanelClicableZone::ScheduleFadeOut() {
    // Each call starts a wait of its own. With a timer of 5, a showing at 0 s and a tap at 3 s
    // start fade-outs at 5 s and 8 s.
    StartCoroutine([delay = static_cast<double>(_fields.deactivateButtonsTimer), this]() -> engine::Task<> {
        co_await engine::Delay(delay);
        FadeOut();
    });
}

void TopPanelClicableZone::Fade(float endValue, float duration, std::function<void()> onComplete) {
    fadeTween.Kill();
    engine::CanvasGroup* group = _fields.canvasGroup.Get();
    // With the group gone nothing is tweened and onComplete is dropped uncalled.
    if (!group) {
        return;
    }
    fadeTween = engine::UiTweens::Fade(*group, endValue, duration);
    if (onComplete) {
        fadeTween.OnComplete(std::move(onComplete));
    }
}

void TopPanelClicableZone::FadeIn() {
    Fade(1.0f, static_cast<float>(fadeSeconds), [this] { SetButtonsTakeInput(true); });
}

void TopPanelClicableZone::FadeOut() {
    // Input goes off only at the end, so buttons can still be pressed while they fade.
    Fade(0.0f, static_cast<float>(fadeSeconds), [this] { SetButtonsTakeInput(false); });
}

void TopPanelClicableZone::SetButtonsTakeInput(bool take) const {
    if (engine::CanvasGroup* group = _fields.canvasGroup.Get()) {
        group->SetInteractable(take);
        group->SetBlocksRaycasts(take);
    }
}

} // namespace varmo
