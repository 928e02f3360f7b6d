/*
 * Works through each batch of input, scrolls first, then pointer events in order through Press,
 * Move and Release. State for each pointer id is kept in _pointers between batches, so a Move or
 * Release builds on the Press before it. Handlers may disable the system in the middle of this, so
 * clearing _pointers waits while pointer events are processed. Event positions have y up, and
 * HitObject turns them back into window pixels for the raycast.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/BeginDragHandler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EndDragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HandlerDispatch.h"
#include "engine/ui/InitializePotentialDragHandler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/ScrollHandler.h"
#include "engine/ui/SelectHandler.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<EventSystem*> enabledSystems;
} // namespace

EventSystem* EventSystem::Current() {
    return enabledSystems.empty() ? nullptr : enabledSystems.back();
}

void EventSystem::OnEnable() {
    enabledSystems.push_back(this);
    _subscription = Application::Current().InputArrived().SubscribeScoped([this](const Input& input) {
        // Systems enabled earlier stay subscribed but ignore input, so when the last one is
        // disabled the one before it takes over.
        if (Current() == this) {
            Process(input);
        }
    });
}

void EventSystem::OnDisable() {
    _subscription.Reset();
    std::erase(enabledSystems, this);
    // A handler may turn the system off in the middle of an event: the pointer it works on stays valid
    // until that event is done.
    if (_processing) {
        _dropPointers = true;
    } else {
        _pointers.clear();
    }
}

Vector2 EventSystem::EventPosition(Vector2 windowPixels) {
    // On a screen 1920 high, window y 100 becomes 1820; the same subtraction in HitObject turns it
    // back into 100.
    return {windowPixels.x, static_cast<float>(Application::Current().ScreenHeight()) - windowPixels.y};
}

Graphic* EventSystem::RaycastScreen(Vector2 windowPixels) const {
    std::vector<Canvas*> canvases = Canvas::InDrawOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        // The pixel is converted anew for each canvas, since each has its own reference resolution
        // and mapping.
        if (Graphic* hit = (*canvas)->Raycast((*canvas)->ScreenToCanvas(windowPixels))) {
            return hit;
        }
    }
    return nullptr;
}

GameObject* EventSystem::HitObject(Vector2 eventPosition) const {
    Vector2 window(eventPosition.x,
                   static_cast<float>(Application::Current().ScreenHeight()) - eventPosition.y);
    Graphic* hit = RaycastScreen(window);
    return hit ? &hit->gameObject() : nullptr;
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* previous = _selected.Get();
    if (previous == object) {
        return;
    }
    // Stored before the handlers run, so a handler that reads selected() already sees the new
    // object.
    _selected = object;
    if (previous) {
        HandlerDispatch::Send<SelectHandler>(*previous, [](SelectHandler& handler) { handler.OnDeselect(); });
    }
    if (object) {
        HandlerDispatch::Send<SelectHandler>(*object, [](SelectHandler& handler) { handler.OnSelect(); });
    }
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
    auto found = std::find_if(_pointers.begin(), _pointers.end(),
                              [id](const Pointer& pointer) { return pointer.data.pointerId == id; });
    if (found != _pointers.end()) {
        return *found;
    }
    // Adding an entry may move the others, so a reference from here holds only until the next new
    // id. Entries outlive the release and are reused for the same id.
    Pointer& added = _pointers.emplace_back();
    added.data.pointerId = id;
    return added;
}

void EventSystem::Process(const Input& input) {
    if (input.PointerEvents().empty() && input.Scrolls().empty()) {
        return;
    }
    LayoutRebuilder::RebuildPending();
    for (const ScrollEvent& scroll : input.Scrolls()) {
        Scroll(EventPosition(scroll.screenPosition), scroll.steps);
    }
    if (input.PointerEvents().empty()) {
        return;
    }
    _processing = true;
    _dropPointers = false;
    for (const PointerEvent& event : input.PointerEvents()) {
        // The system was disabled by a handler, so the rest of the batch is dropped.
        if (_dropPointers) {
            break;
        }
        Pointer& pointer = PointerFor(event.pointerId);
        Vector2 position = EventPosition(event.screenPosition);
        switch (event.kind) {
        case PointerEvent::Kind::Down:
            Press(pointer, position);
            break;
        case PointerEvent::Kind::Move:
            Move(pointer, position);
            break;
        case PointerEvent::Kind::Up:
            Release(pointer, position);
            break;
        }
    }
    _processing = false;
    if (_dropPointers) {
        _pointers.clear();
        _dropPointers = false;
    }
}

void EventSystem::Scroll(Vector2 position, Vector2 steps) {
    GameObject* target = HandlerDispatch::Nearest<ScrollHandler>(HitObject(position));
    if (!target) {
        return;
    }
    // Uses event data of its own, leaving any press or drag in progress untouched.
    PointerEventData data;
    data.position = position;
    data.scrollDelta = steps;
    HandlerDispatch::Send<ScrollHandler>(*target,
                                         [&data](ScrollHandler& handler) { handler.OnScroll(data); });
}

void EventSystem::Press(Pointer& pointer, Vector2 position) {
    if (pointer.pressed) {
        // A second press without a release first finishes the old one at its last position, so the
        // object pressed before still gets its up event.
        Release(pointer, pointer.data.position);
    }
    PointerEventData& data = pointer.data;
    int id = data.pointerId;
    // Clears what the last gesture left behind; only the id must survive, as PointerFor finds the
    // entry by it.
    data = PointerEventData{};
    data.pointerId = id;
    data.position = data.pressPosition = position;
    data.eligibleForClick = true;
    pointer.pressed = true;

    GameObject* hit = HitObject(position);
    data.rawPointerPress = hit;
    SetSelected(HandlerDispatch::Nearest<SelectHandler>(hit));
    GameObject* press = HandlerDispatch::SendUpwards<PointerDownHandler>(
        hit, [&data](PointerDownHandler& handler) { handler.OnPointerDown(data); });
    // An object that handles clicks but not presses is still remembered here, otherwise Release
    // would have nothing to click.
    data.pointerPress = press ? press : HandlerDispatch::Nearest<PointerClickHandler>(hit);
    // Looked up separately from the press, so a control inside a draggable area can take the press
    // while the area takes the drag.
    GameObject* drag = HandlerDispatch::Nearest<DragHandler>(hit);
    data.pointerDrag = drag;
    if (drag) {
        // The handler receives the data by reference and can clear useDragThreshold, which lets
        // the first movement begin the drag.
        HandlerDispatch::Send<InitializePotentialDragHandler>(
            *drag,
            [&data](InitializePotentialDragHandler& handler) { handler.OnInitializePotentialDrag(data); });
    }
}

void EventSystem::Move(Pointer& pointer, Vector2 position) {
    PointerEventData& data = pointer.data;
    // The position is tracked even when not pressed, so the next delta is measured from the latest
    // point.
    data.delta = position - data.position;
    data.position = position;
    if (!pointer.pressed || data.delta == Vector2()) {
        return;
    }
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) {
        return;
    }
    if (!data.dragging) {
        // Measured in a straight line from the press, not along the path. With a threshold of 10,
        // a press at (100, 100) starts dragging at (106, 108), exactly 10 away, but not at (105,
        // 105), about 7.1 away.
        bool farEnough = (position - data.pressPosition).Length() >= _dragThreshold;
        if (data.useDragThreshold && !farEnough) {
            return;
        }
        HandlerDispatch::Send<BeginDragHandler>(
            *drag, [&data](BeginDragHandler& handler) { handler.OnBeginDrag(data); });
        data.dragging = true;
        GameObject* press = data.pointerPress.Get();
        // When the drag belongs to another object, the pressed one gets its up event now and loses
        // its click. If both are the same object, it stays eligible for a click on release.
        if (press && press != drag) {
            HandlerDispatch::Send<PointerUpHandler>(
                *press, [&data](PointerUpHandler& handler) { handler.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress.Reset();
        }
    }
    // The movement that begins a drag also arrives here, so OnBeginDrag is followed by OnDrag
    // within the same event.
    HandlerDispatch::Send<DragHandler>(*drag, [&data](DragHandler& handler) { handler.OnDrag(data); });
}

void EventSystem::Release(Pointer& pointer, Vector2 position) {
    if (!pointer.pressed) {
        return;
    }
    // Delivers the last stretch as a movement first. It may cross the threshold and begin a drag,
    // which can cancel the click below.
    if (position != pointer.data.position) {
        Move(pointer, position);
    }
    PointerEventData& data = pointer.data;
    pointer.pressed = false;
    if (GameObject* press = data.pointerPress.Get()) {
        HandlerDispatch::Send<PointerUpHandler>(
            *press, [&data](PointerUpHandler& handler) { handler.OnPointerUp(data); });
        // Hit-tested again at the release point: the click is sent only if the nearest click
        // handler there is the object that took the press.
        GameObject* clickTarget = HandlerDispatch::Nearest<PointerClickHandler>(HitObject(position));
        if (data.eligibleForClick && clickTarget == press) {
            HandlerDispatch::Send<PointerClickHandler>(
                *press, [&data](PointerClickHandler& handler) { handler.OnPointerClick(data); });
        }
    }
    GameObject* drag = data.pointerDrag.Get();
    // The end of the drag comes after the up and click events, and is skipped if the threshold was
    // not reached.
    if (drag && data.dragging) {
        HandlerDispatch::Send<EndDragHandler>(*drag,
                                              [&data](EndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
}

} // namespace engine
