#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Rect.h"
#include "engine/ui/Axis.h"
#include "engine/ui/BeginDragHandler.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EndDragHandler.h"
#include "engine/ui/InitializePotentialDragHandler.h"
#include "engine/ui/ScrollHandler.h"

namespace engine {

class RectTransform;

// A scroll view: dragging moves its content inside the viewport (its own rect unless set) along the axes
// it scrolls. Clamped content stops at the edges; elastic content can be pulled past them with growing
// resistance and springs back on release; unrestricted content goes anywhere. On release the content keeps
// its speed (inertia) and slows down by the deceleration rate (the share of speed left after one second).
// The normalised position is 0 at the left or bottom end and 1 at the right or top end; onValueChanged is
// raised with it whenever the content moved. The drag handlers are virtual so that a scroll view nested in
// another can pass drags it does not want to the one above (see HandlerDispatch).
class ScrollRect : public Behaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    explicit ScrollRect(GameObject& owner);

    RectTransform* content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    // The rect the content shows through; its own rect when none is set.
    RectTransform& viewport() const;
    void SetViewport(RectTransform* viewport);

    bool horizontal() const { return _horizontal; }
    bool vertical() const { return _vertical; }
    void SetHorizontal(bool scrolls) { _horizontal = scrolls; }
    void SetVertical(bool scrolls) { _vertical = scrolls; }
    MovementType movementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    // Seconds the content takes to spring back (roughly).
    float elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool inertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    float decelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    // Canvas units a wheel step scrolls.
    float scrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float units) { _scrollSensitivity = units; }

    // Canvas units per second.
    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float NormalizedPosition(Axis axis) const;
    void SetNormalizedPosition(Axis axis, float position);
    // Whether the content is larger than the viewport along the axis, so dragging along it scrolls.
    bool CanScroll(Axis axis) const;
    Event<Vector2>& onValueChanged() { return _onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    // A wheel step moves the content by scrollSensitivity units, along the vertical axis or, in a view that
    // scrolls only sideways, along the horizontal one; it stops at the content's edges.
    void OnScroll(PointerEventData& eventData) override;

    void OnDisable() override;
    // Inertia, springing back and change notification.
    void LateUpdate() override;

private:
    // The content's bounds in the viewport's space, widened to the viewport where smaller (around the pivot).
    Rect ContentBounds() const;
    // How far the content must move to come back inside, if it moved by delta first.
    Vector2 OutOfBoundsOffset(const Rect& content, const Rect& view, Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    bool Scrolls(Axis axis) const { return axis == Axis::Horizontal ? _horizontal : _vertical; }

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 120.0f;

    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _previousPosition;
    Rect _previousContentBounds;
    Rect _previousViewBounds;
    Event<Vector2> _onValueChanged;
};

} // namespace engine
