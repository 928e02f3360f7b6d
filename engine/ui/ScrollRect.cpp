/*
 * Scrolls a content rect behind a viewport by drag, wheel or normalized position. Everything is
 * measured in the viewport's local space: ContentBounds says where the content lies, and
 * OutOfBoundsOffset gives the correction that brings it back to the edges. Drags and the wheel
 * move the content at once, while LateUpdate handles the spring and the glide, measures the speed
 * of a drag, and reports changes. A drag must pass through OnBeginDrag, which stores the start
 * that OnDrag measures from.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The distance that content pulled this far past an edge shows: less and less as it is pulled further.
float RubberDelta(float overStretching, float viewSize) {
    // Avoids dividing by an empty view.
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // In a view of 100, a pull of 100 shows about 35 and a pull of 200 about 52; the result stays
    // below the view's size.
    float stretched = (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize;
    return std::copysign(stretched, overStretching);
}

// A critically damped spring towards the target that does not overshoot it.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
    // The floor keeps the division below finite.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A polynomial stands in for the exponential decay, and stays stable for long frames.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * deltaTime;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // If the step would pass the target, it ends exactly there and the speed is dropped.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        speed = 0.0f;
    }
    return output;
}
} // namespace

ScrollRect::ScrollRect(GameObject& owner) : Behaviour(owner) {
    // Ensures a rect exists, since the object itself is the viewport when none is set.
    RectTransform::Of(owner);
}

void ScrollRect::SetContent(RectTransform* content) {
    _content = content;
}

RectTransform& ScrollRect::viewport() const {
    RectTransform* viewport = _viewport.Get();
    return viewport ? *viewport : RectTransform::Of(gameObject());
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = viewport;
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* content = _content.Get();
    if (!content) {
        return {};
    }
    const RectTransform& view = viewport();
    Vector2 low(INFINITY, INFINITY);
    Vector2 high(-INFINITY, -INFINITY);
    // All four corners are converted, so content that is rotated or scaled against the viewport
    // still gets enclosing bounds.
    for (Vector2 corner : content->CanvasCorners()) {
        Vector2 local = view.CanvasToLocal(corner);
        low = {std::min(low.x, local.x), std::min(low.y, local.y)};
        high = {std::max(high.x, local.x), std::max(high.y, local.y)};
    }
    Vector2 size = high - low;
    Vector2 centre = (low + high) * 0.5f;
    Vector2 viewSize = view.rect().Size();
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        float excess = Along(viewSize, axis) - Along(size, axis);
        // Content smaller than the view is treated as filling it, placed by its pivot. In a view
        // from -50 to 50, content from 10 to 50 with pivot 1 has centre 30 and excess 60; the
        // centre moves to 0 and the bounds match the view, so the content rests at the top.
        if (excess > 0.0f) {
            Along(centre, axis) -= excess * (Along(content->pivot(), axis) - 0.5f);
            Along(size, axis) = Along(viewSize, axis);
        }
    }
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Gives the correction to add after moving by delta, or zero where no gap opens. For a view from 0
// to 100 and content from 10 to 210, it is -10. An axis that does not scroll gets none.
Vector2 ScrollRect::OutOfBoundsOffset(const Rect& content, const Rect& view, Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) {
        return offset;
    }
    Vector2 low = content.Min() + delta;
    Vector2 high = content.Max() + delta;
    if (_horizontal) {
        if (low.x > view.x) {
            offset.x = view.x - low.x;
        } else if (high.x < view.XMax()) {
            offset.x = view.XMax() - high.x;
        }
    }
    if (_vertical) {
        if (high.y < view.YMax()) {
            offset.y = view.YMax() - high.y;
        } else if (low.y > view.y) {
            offset.y = view.y - low.y;
        }
    }
    return offset;
}

// Needs a content; the callers check for it. An axis that does not scroll keeps its present
// position.
void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    Vector2 current = content->anchoredPosition();
    if (!_horizontal) {
        position.x = current.x;
    }
    if (!_vertical) {
        position.y = current.y;
    }
    if (position != current) {
        content->SetAnchoredPosition(position);
    }
}

// 0 shows the left or bottom end, 1 the right or top. With a view from 0 to 100 and content from
// -50 to 250, 200 is hidden and the result is 0.25.
float ScrollRect::NormalizedPosition(Axis axis) const {
    Rect bounds = ContentBounds();
    Rect view = viewport().rect();
    float hidden = Along(bounds.Size(), axis) - Along(view.Size(), axis);
    float offset = Along(view.Min(), axis) - Along(bounds.Min(), axis);
    // With nothing hidden there is nothing to divide by, so the answer is one end or the other.
    if (hidden <= 0.0f) {
        return offset > 0.0f ? 1.0f : 0.0f;
    }
    return offset / hidden;
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedPosition(Axis::Horizontal), NormalizedPosition(Axis::Vertical)};
}

void ScrollRect::SetNormalizedPosition(Axis axis, float position) {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    Rect bounds = ContentBounds();
    Rect view = viewport().rect();
    float hidden = Along(bounds.Size(), axis) - Along(view.Size(), axis);
    // The reverse of NormalizedPosition: with the view at 0 and 200 hidden, 0.25 puts the
    // content's lower edge at -50.
    float wantedMin = Along(view.Min(), axis) - position * hidden;
    Vector2 anchored = content->anchoredPosition();
    float moved = Along(anchored, axis) + wantedMin - Along(bounds.Min(), axis);
    // Cleared even when the content is already in place, so an earlier glide cannot carry it away.
    Along(_velocity, axis) = 0.0f;
    if (std::abs(moved - Along(anchored, axis)) > 0.01f) {
        Along(anchored, axis) = moved;
        content->SetAnchoredPosition(anchored);
    }
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPosition(Axis::Horizontal, position.x);
    // This call measures the bounds again, after the horizontal one may have moved the content.
    SetNormalizedPosition(Axis::Vertical, position.y);
}

bool ScrollRect::CanScroll(Axis axis) const {
    // The small margin keeps rounding from counting as something to scroll.
    return Along(ContentBounds().Size(), axis) > Along(viewport().rect().Size(), axis) + 0.01f;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* content = _content.Get();
    if (!content || !isActiveAndEnabled()) {
        return;
    }
    _pointerStart = eventData.LocalPosition(viewport());
    _contentStart = content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* content = _content.Get();
    if (!_dragging || !content) {
        return;
    }
    // Measured from the start of the drag rather than added up per event, so the content stays
    // under the pointer and corrections do not accumulate.
    Vector2 position = _contentStart + (eventData.LocalPosition(viewport()) - _pointerStart);
    Rect view = viewport().rect();
    // The bounds describe the content where it is now, so the wanted move is passed as the delta.
    Vector2 offset = OutOfBoundsOffset(ContentBounds(), view, position - content->anchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic) {
        for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
            if (Along(offset, axis) != 0.0f) {
                // The full correction is already in; part of the pull is given back. In a view of
                // 100, an offset of -100 leaves the content about 35 past the edge.
                Along(position, axis) -= RubberDelta(Along(offset, axis), Along(view.Size(), axis));
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* content = _content.Get();
    // During a drag the next pointer movement would overwrite the wheel's change.
    if (!content || _dragging) {
        return;
    }
    Vector2 steps = eventData.scrollDelta;
    if (!_vertical && steps.x == 0.0f) {
        // A view that scrolls only sideways takes the usual wheel: turned towards the reader, it moves on.
        steps = {-steps.y, 0.0f};
    }
    // The wheel turned up shows what lies above: the content moves down.
    Vector2 position = content->anchoredPosition() + Vector2(-steps.x, -steps.y) * _scrollSensitivity;
    // The wheel stops at the edges even when the movement is elastic; only unrestricted movement
    // passes them.
    position += OutOfBoundsOffset(ContentBounds(), viewport().rect(), position - content->anchoredPosition());
    _velocity = {};
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    // A drag cut short by disabling must not leave the flag set, as it would hold back the spring
    // and the glide.
    _dragging = false;
    _velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    // Unscaled time keeps scrolling independent of the game's time scale.
    float deltaTime = static_cast<float>(Application::Current().UnscaledDeltaTime());
    Rect view = viewport().rect();
    Rect bounds = ContentBounds();
    // A zero delta asks how far out of bounds the content is as it stands.
    Vector2 offset = OutOfBoundsOffset(bounds, view, {});
    Vector2 current = content->anchoredPosition();
    if (!_dragging && deltaTime > 0.0f && (offset != Vector2() || _velocity != Vector2())) {
        Vector2 position = current;
        for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
            float& speed = Along(_velocity, axis);
            if (!Scrolls(axis)) {
                speed = 0.0f;
            } else if (_movementType == MovementType::Elastic && Along(offset, axis) != 0.0f) {
                float target = Along(position, axis) + Along(offset, axis);
                Along(position, axis) =
                    SmoothDamp(Along(position, axis), target, speed, _elasticity, deltaTime);
                if (std::abs(speed) < 1.0f) {
                    speed = 0.0f;
                }
            } else if (_inertia) {
                // The power makes the slowing independent of the frame rate: at a rate of 0.25,
                // half a second halves the speed.
                speed *= std::pow(_decelerationRate, deltaTime);
                if (std::abs(speed) < 1.0f) {
                    speed = 0.0f;
                }
                Along(position, axis) += speed * deltaTime;
            } else {
                speed = 0.0f;
            }
        }
        if (_movementType == MovementType::Clamped) {
            // The bounds were taken before the move, so the step is passed as the delta and the
            // glide ends at the edge.
            position += OutOfBoundsOffset(bounds, view, position - current);
        }
        SetContentPosition(position);
    }
    Vector2 now = content->anchoredPosition();
    if (_dragging && _inertia && deltaTime > 0.0f) {
        Vector2 dragVelocity = (now - _previousPosition) / deltaTime;
        // Blending smooths out uneven pointer movement: a frame of 0.02 seconds takes a fifth of
        // the new speed, and one of 0.1 or more takes all of it. This needs the previous position,
        // so it comes before that is updated.
        _velocity = Vector2::Lerp(_velocity, dragVelocity, std::min(deltaTime * 10.0f, 1.0f));
    }
    // Measured again, because the content may have moved above.
    bounds = ContentBounds();
    if (now != _previousPosition || !(bounds == _previousContentBounds) || !(view == _previousViewBounds)) {
        _previousPosition = now;
        _previousContentBounds = bounds;
        _previousViewBounds = view;
        // Raised after the new state is stored, so a listener that moves the content is noticed on
        // the next update.
        _onValueChanged.Raise(normalizedPosition());
    }
}

} // namespace engine
