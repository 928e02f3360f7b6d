/*
 * Keeps a value inside its range, shows it through the anchors of the fill and handle, and turns a
 * pointer's place on the track back into a value. Pointer input runs through SetFromPointer and
 * SetNormalizedValue to Set, which constrains, stores, shows and then announces the value. Setters
 * for range, rounding, direction and parts call ShowValue themselves, because Set returns early
 * when the value stays the same.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetRange(float minimum, float maximum) {
    _minValue = minimum;
    _maxValue = maximum;
    Set(_value, true);
    // The fraction can change while the value does not: 5 is half of 0 to 10 but a quarter of 0 to
    // 20.
    ShowValue();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
    ShowValue();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    ShowValue();
}

void Slider::SetFillRect(RectTransform* fill) {
    _fillRect = fill;
    ShowValue();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handleRect = handle;
    ShowValue();
}

float Slider::Constrained(float value) const {
    // std::clamp needs its bounds in order, so the ends are sorted and a range given as 10 to 0
    // works too.
    float low = std::min(_minValue, _maxValue);
    float high = std::max(_minValue, _maxValue);
    value = std::clamp(value, low, high);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    value = Constrained(value);
    if (value == _value) {
        return;
    }
    _value = value;
    // The value is stored and shown before the event, so handlers that read the slider see the new
    // state.
    ShowValue();
    if (notify) {
        _onValueChanged.Raise(value);
    }
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero and reads as 0. In a range from 10 to 0 both differences
    // are negative, so 8 gives -2 / -10 = 0.2.
    if (_maxValue == _minValue) {
        return 0.0f;
    }
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(_minValue + (_maxValue - _minValue) * fraction);
}

Axis Slider::DirectionAxis() const {
    return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? Axis::Horizontal
                                                                                        : Axis::Vertical;
}

bool Slider::Reversed() const {
    return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
}

void Slider::ShowValue() {
    Axis axis = DirectionAxis();
    float fraction = normalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 low(0.0f, 0.0f);
        Vector2 high(1.0f, 1.0f);
        // At a fraction of 0.3 the fill spans 0 to 0.3 of the track, or 0.7 to 1 when reversed;
        // across the axis it keeps the full span.
        if (Reversed()) {
            Along(low, axis) = 1.0f - fraction;
        } else {
            Along(high, axis) = fraction;
        }
        fill->SetAnchors(low, high);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 low(0.0f, 0.0f);
        Vector2 high(1.0f, 1.0f);
        float at = Reversed() ? 1.0f - fraction : fraction;
        Along(low, axis) = at;
        Along(high, axis) = at;
        handle->SetAnchors(low, high);
    }
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    RectTransform* track = nullptr;
    for (RectTransform* part : {_fillRect.Get(), _handleRect.Get()}) {
        if (!track && part && part->gameObject().Parent()) {
            track = part->gameObject().Parent()->GetComponent<RectTransform>();
        }
    }
    const RectTransform& along = track ? *track : RectTransform::Of(gameObject());
    Axis axis = DirectionAxis();
    Rect rect = along.rect();
    float length = Along(rect.Size(), axis);
    // A track without length gives no fraction, so the value stays as it is.
    if (length <= 0.0f) {
        return;
    }
    // On a track 200 long, a pointer 50 from the low end gives 0.25, which becomes 0.75 when
    // reversed. Pointers beyond the ends count as being at them.
    float fraction = (Along(eventData.LocalPosition(along), axis) - Along(rect.Min(), axis)) / length;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) {
        SetFromPointer(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) {
        SetFromPointer(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

} // namespace engine
