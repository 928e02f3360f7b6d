#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

// Taps and drags for tests and headless runs, through the real path: pointer events are queued on the
// application's input and frames are run, so the event system hit-tests them like a finger's.
namespace engine::ui {

// Presses and releases at the centre of the object's rect in one frame. True when the press landed on the
// object or something inside it (false also when nothing could be tapped: no rect, canvas or event system).
bool Tap(GameObject& target);

// Presses at the centre of the object's rect, moves by the offset (canvas units, y up) over a frame per
// step, and releases one frame later. True when the press landed on the object or inside it.
bool Drag(GameObject& target, Vector2 canvasOffset, int steps = 6);

} // namespace engine::ui
