/*
 * Turns the input queued since the last frame into this frame's input, and carries the pointer's
 * position and held state across frames.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
    _pointers.swap(_queuedPointers);
    _queuedPointers.clear();
    _keys.swap(_queuedKeys);
    _queuedKeys.clear();
    _scrolls.swap(_queuedScrolls);
    _queuedScrolls.clear();
    _text.swap(_queuedText);
    _queuedText.clear();
    // Events are applied in order, so a press and release within one frame leave the pointer not
    // held; such a tap shows only in the events.
    for (const PointerEvent& event : _pointers) {
        _pointerPosition = event.screenPosition;
        if (event.kind == PointerEvent::Kind::Down) {
            _pointerHeld = true;
        } else if (event.kind == PointerEvent::Kind::Up) {
            _pointerHeld = false;
        }
    }
}

bool Input::WasPressed(Key key) const {
    return std::find(_keys.begin(), _keys.end(), key) != _keys.end();
}

} // namespace engine
