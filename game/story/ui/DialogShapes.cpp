/*
 * Fixes the sizes and names of the shared dialog shapes and leaves the drawing to ShapeSprites.
 */
#include "game/story/ui/DialogShapes.h"

#include "game/ui/ShapeSprites.h"

namespace varmo {
namespace {

constexpr int boxSide = 96;
// Two corners of 36 leave 24 of the 96 side as the stretchable middle.
constexpr float boxRadius = 36.0f;
constexpr int discSide = 128;

} // namespace

std::shared_ptr<engine::Sprite> DialogShapes::RoundedBox() {
    return ShapeSprites::RoundedBox(boxSide, boxRadius, "DialogBox");
}

std::shared_ptr<engine::Sprite> DialogShapes::Disc() { return ShapeSprites::Disc(discSide, "DialogDisc"); }

} // namespace varmo
