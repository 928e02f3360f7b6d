#pragma once

#include "engine/math/Vector2.h"

#include <string>
#include <vector>

namespace engine {

// One pointer (mouse or finger) change, in screen pixels with y growing downwards as windows report it.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    Vector2 screenPosition;
    int pointerId = 0;
};

// A mouse wheel turned over a screen position, by steps (y up: turned away from the reader).
struct ScrollEvent {
    Vector2 screenPosition;
    Vector2 steps;
};

// Keys the game reads besides text: the back key (Escape, or the phone's back button) and editing keys.
enum class Key { Back, Enter, Backspace, Delete, Left, Right, Home, End };

// This frame's input. The window backend (or a test) queues events at any time during the frame; the
// application makes them this frame's input at the start of the next frame, before Update.
class Input {
public:
    void QueuePointer(PointerEvent event) { _queuedPointers.push_back(event); }
    void QueueKey(Key key) { _queuedKeys.push_back(key); }
    void QueueScroll(ScrollEvent event) { _queuedScrolls.push_back(event); }
    void QueueText(std::string utf8) { _queuedText += utf8; }

    // Called by the application at the start of each frame.
    void BeginFrame();

    const std::vector<PointerEvent>& PointerEvents() const { return _pointers; }
    const std::vector<ScrollEvent>& Scrolls() const { return _scrolls; }
    const std::vector<Key>& KeysPressed() const { return _keys; }
    bool WasPressed(Key key) const;
    bool BackPressedThisFrame() const { return WasPressed(Key::Back); }
    const std::string& TextEntered() const { return _text; }
    bool PointerHeld() const { return _pointerHeld; }
    Vector2 PointerPosition() const { return _pointerPosition; }

private:
    std::vector<PointerEvent> _queuedPointers;
    std::vector<Key> _queuedKeys;
    std::vector<ScrollEvent> _queuedScrolls;
    std::vector<ScrollEvent> _scrolls;
    std::string _queuedText;
    std::vector<PointerEvent> _pointers;
    std::vector<Key> _keys;
    std::string _text;
    bool _pointerHeld = false;
    Vector2 _pointerPosition;
};

} // namespace engine
