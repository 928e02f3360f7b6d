/*
 * Takes a pointer position back to window pixels, then through the canvas into a rect's local
 * space; with no canvas the position itself serves as the canvas point.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 PointerEventData::LocalPosition(const RectTransform& rect) const {
    const Canvas* canvas = Canvas::Of(rect.gameObject());
    // At a screen height of 600, y 100 becomes 500.
    Vector2 windowPixels(position.x, static_cast<float>(Application::Current().ScreenHeight()) - position.y);
    return rect.CanvasToLocal(canvas ? canvas->ScreenToCanvas(windowPixels) : position);
}

} // namespace engine
