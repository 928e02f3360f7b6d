#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Axis.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/InitializePotentialDragHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum (whole numbers when asked), shown by a fill rect anchored from
// the start of the track to the value and a handle rect anchored at it. Pressing or dragging on the slider
// sets the value from the pointer's place along the track (the fill's parent, else the handle's parent,
// else the slider's own rect); dragging starts at once, with no threshold. A progress bar is a slider that
// is not interactable.
class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    using Selectable::Selectable;

    float value() const { return _value; }
    // Clamped to the range (and rounded for whole numbers); raises onValueChanged when it changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    void SetRange(float minimum, float maximum);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    // The value as a fraction of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);
    Direction direction() const { return _direction; }
    void SetDirection(Direction direction);

    RectTransform* fillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* fill);
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* handle);

    Event<float>& onValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    float Constrained(float value) const;
    void Set(float value, bool notify);
    Axis DirectionAxis() const;
    bool Reversed() const;
    void ShowValue();
    void SetFromPointer(const PointerEventData& eventData);

    float _value = 0.0f;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    Event<float> _onValueChanged;
};

} // namespace engine
