#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace engine {

class Graphic;

// Turns each frame's pointer input into interface events. A press goes to the topmost graphic hit over all
// canvases (the last drawn first); down, click, potential-drag and drag events go to the nearest object at
// or above the hit that handles them. A drag begins once the pointer has moved the drag threshold from the
// press; a click is a press and release on the same handler with no drag begun elsewhere in between. The
// press also selects the nearest selectable object (deselecting the previous one). Put one on a persistent
// object; the last one enabled is the current one.
class EventSystem : public Behaviour {
public:
    using Behaviour::Behaviour;

    static EventSystem* Current();

    // In screen pixels.
    float dragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // The topmost graphic taking a pointer hit at a window pixel (y down), over all canvases; null for none.
    Graphic* RaycastScreen(Vector2 windowPixels) const;

    GameObject* selected() const { return _selected.Get(); }
    // Deselects the previous object and selects this one (null: none).
    void SetSelected(GameObject* object);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
    };

    void Process(const Input& input);
    void Press(Pointer& pointer, Vector2 position);
    void Move(Pointer& pointer, Vector2 position);
    void Scroll(Vector2 position, Vector2 steps);
    void Release(Pointer& pointer, Vector2 position);
    Pointer& PointerFor(int id);
    // Window pixels (y down) to event positions (y up).
    static Vector2 EventPosition(Vector2 windowPixels);
    GameObject* HitObject(Vector2 eventPosition) const;

    float _dragThreshold = 10.0f;
    std::vector<Pointer> _pointers;
    bool _processing = false;
    // Turned off while processing: the pointers go once the current event is done.
    bool _dropPointers = false;
    Ref<GameObject> _selected;
    Event<const Input&>::ScopedSubscription _subscription;
};

} // namespace engine
