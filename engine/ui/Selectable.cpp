/*
 * Turns a control's state into a tint on its target graphic. Changes of state, colours or target
 * end in ShowState, which asks StateColor for the tint and either sets it at once or starts a
 * fade. _shownColor holds the tint last asked for, not the one on screen during a fade, so asking
 * again for the same tint leaves a running fade alone.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    if (!_targetGraphic) {
        _targetGraphic = gameObject().GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    ShowState(true);
}

void Selectable::OnDisable() {
    // Dropping the press keeps the control from coming back pressed when it is enabled again.
    _pressed = false;
    ShowState(true);
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable != _interactable) {
        _interactable = interactable;
        if (!interactable) {
            _pressed = false;
        }
        ShowState(false);
    }
}

bool Selectable::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* previous = _targetGraphic.Get(); previous && previous != graphic) {
        // The fade must stop before the old graphic gets its white tint back, or it would go on
        // tinting it.
        _fade.Kill();
        previous->SetStateTint(Color::White());
    }
    _targetGraphic = graphic;
    ShowState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    ShowState(true);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) {
        _pressed = true;
        ShowState(false);
    }
}

void Selectable::OnPointerUp(PointerEventData&) {
    if (_pressed) {
        _pressed = false;
        ShowState(false);
    }
}

void Selectable::RefreshState() {
    ShowState(false);
}

Color Selectable::StateColor() const {
    if (!IsInteractable()) {
        return _colors.disabled;
    }
    return _pressed ? _colors.pressed : _colors.normal;
}

void Selectable::ShowState(bool instant) {
    Graphic* target = _targetGraphic.Get();
    Color wanted = StateColor();
    // An instant request passes even with an unchanged colour, since it may have to cut a fade
    // short or reach a new graphic.
    if (!target || (wanted == _shownColor && !instant)) {
        return;
    }
    _shownColor = wanted;
    _fade.Kill();
    if (instant || _colors.fadeDuration <= 0.0) {
        target->SetStateTint(wanted);
        return;
    }
    _fade = Tweens::To<Color>([target] { return target->stateTint(); },
                              [target](Color tint) { target->SetStateTint(tint); }, wanted,
                              _colors.fadeDuration, target)
                .SetEase(Ease::Linear)
                .SetUnscaled();
}

} // namespace engine
