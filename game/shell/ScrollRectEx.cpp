/*
 * Splits drag events between this scroll area and the objects above it. OnBeginDrag chooses once
 * per gesture, by the larger axis of the first movement, and stores the choice in a flag that
 * OnDrag and OnEndDrag follow, so a drag that later turns does not change hands.
 */
#include "game/shell/ScrollRectEx.h"

#include "engine/core/GameObject.h"
#include "engine/ui/HandlerDispatch.h"
#include "engine/ui/PointerEventData.h"

#include <cmath>

namespace varmo {

// The walk starts at the parent, so this object is skipped, and goes on to the root without
// stopping at the first object that handles the event.
template <class Handler, class Call> void ScrollRectEx::DoForParents(Call call) {
    for (engine::GameObject* parent = gameObject().Parent(); parent; parent = parent->Parent()) {
        engine::HandlerDispatch::Send<Handler>(*parent, call);
    }
}

void ScrollRectEx::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    DoForParents<engine::InitializePotentialDragHandler>(
        [&eventData](engine::InitializePotentialDragHandler& handler) {
            handler.OnInitializePotentialDrag(eventData);
        });
    engine::ScrollRect::OnInitializePotentialDrag(eventData);
}

void ScrollRectEx::OnBeginDrag(engine::PointerEventData& eventData) {
    const float across = std::abs(eventData.delta.x);
    const float along = std::abs(eventData.delta.y);
    // With only vertical scrolling, a delta of (8, 3) goes to the parents and (3, 8) stays here.
    // An exact diagonal also stays, as both comparisons are strict.
    _routeToParent = (!horizontal() && across > along) || (!vertical() && along > across);
    if (_routeToParent) {
        DoForParents<engine::BeginDragHandler>(
            [&eventData](engine::BeginDragHandler& handler) { handler.OnBeginDrag(eventData); });
    } else {
        engine::ScrollRect::OnBeginDrag(eventData);
    }
}

void ScrollRectEx::OnDrag(engine::PointerEventData& eventData) {
    if (_routeToParent) {
        DoForParents<engine::DragHandler>(
            [&eventData](engine::DragHandler& handler) { handler.OnDrag(eventData); });
    } else {
        engine::ScrollRect::OnDrag(eventData);
    }
}

void ScrollRectEx::OnEndDrag(engine::PointerEventData& eventData) {
    if (_routeToParent) {
        DoForParents<engine::EndDragHandler>(
            [&eventData](engine::EndDragHandler& handler) { handler.OnEndDrag(eventData); });
    } else {
        engine::ScrollRect::OnEndDrag(eventData);
    }
    _routeToParent = false;
}

} // namespace varmo
