/*
 * Drives taps and drags by queueing pointer events and running frames. Aim settles the canvas, the
 * press point and whether the press will land, all before an event is queued, so the result does
 * not depend on what handlers do to the target afterwards.
 */
#include "engine/ui/PointerSimulation.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <optional>

namespace engine::ui {

namespace {
struct PressPoint {
    const Canvas* canvas;
    Vector2 canvasPoint;
    bool landsOnTarget;
};

// The object itself counts as inside, and a null object gives false.
bool IsInside(const GameObject* object, const GameObject& ancestor) {
    for (; object; object = object->Parent()) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

std::optional<PressPoint> Aim(GameObject& target) {
    auto* rect = target.GetComponent<RectTransform>();
    const Canvas* canvas = Canvas::Of(target);
    EventSystem* events = EventSystem::Current();
    if (!rect || !canvas || !events) {
        Log::Error("Cannot tap " + target.name() + ": it needs a rect, a canvas and an enabled event system");
        return std::nullopt;
    }
    // Pending layout could still move or resize the rect, so it is settled before the centre is
    // measured.
    LayoutRebuilder::RebuildPending();
    Vector2 centre = rect->LocalToCanvas().Apply(rect->rect().Center());
    Graphic* hit = events->RaycastScreen(canvas->CanvasToScreen(centre));
    return PressPoint{canvas, centre, hit && IsInside(&hit->gameObject(), target)};
}

void Queue(PointerEvent::Kind kind, const PressPoint& press, Vector2 canvasPoint) {
    Application::Current().GetInput().QueuePointer({kind, press.canvas->CanvasToScreen(canvasPoint), 0});
}
} // namespace

bool Tap(GameObject& target) {
    std::optional<PressPoint> press = Aim(target);
    if (!press) {
        return false;
    }
    Queue(PointerEvent::Kind::Down, *press, press->canvasPoint);
    // Both events wait in the queue before the single frame runs, down ahead of up.
    Queue(PointerEvent::Kind::Up, *press, press->canvasPoint);
    Application::Current().RunFrames(1);
    return press->landsOnTarget;
}

bool Drag(GameObject& target, Vector2 canvasOffset, int steps) {
    std::optional<PressPoint> press = Aim(target);
    if (!press) {
        return false;
    }
    Application& application = Application::Current();
    // Zero or negative steps become one, which also keeps the division below valid.
    steps = std::max(steps, 1);
    Queue(PointerEvent::Kind::Down, *press, press->canvasPoint);
    application.RunFrames(1);
    for (int step = 1; step <= steps; ++step) {
        float progress = static_cast<float>(step) / static_cast<float>(steps);
        // Each move is measured from the press point, so errors do not add up: an offset of 100 in
        // 4 steps visits 25, 50, 75 and 100.
        Queue(PointerEvent::Kind::Move, *press, press->canvasPoint + canvasOffset * progress);
        application.RunFrames(1);
    }
    Queue(PointerEvent::Kind::Up, *press, press->canvasPoint + canvasOffset);
    application.RunFrames(1);
    return press->landsOnTarget;
}

} // namespace engine::ui
