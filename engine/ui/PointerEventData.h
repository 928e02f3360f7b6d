#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;
class RectTransform;

// What the event system knows of one pointer (a finger or the mouse) from its press to its release; every
// pointer handler receives it. Positions are screen pixels from the lower-left corner with y up (the window's
// y-down pixels flipped, so that a swipe up has a positive y as in canvas units); a handler converts them
// into the space it works in with LocalPosition.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    // Movement since the previous event of this pointer, in pixels.
    Vector2 delta;
    // Wheel steps of a scroll (y up).
    Vector2 scrollDelta;
    // The object the pointer hit on press, and the objects handling the press and the drag (the nearest
    // handlers at or above it).
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    // Cleared once a drag has begun on another object: the release is then no click.
    bool eligibleForClick = false;
    // A handler of the potential drag may clear it to have dragging begin at the first movement.
    bool useDragThreshold = true;

    // The position in the rect's local space (through the canvas holding the rect).
    Vector2 LocalPosition(const RectTransform& rect) const;
};

} // namespace engine
