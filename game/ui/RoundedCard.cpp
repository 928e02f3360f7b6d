/*
 * Adds the graphic for a card to an existing object: either an image with the shared box sprite or
 * a RoundedRect configured from a Look.
 */
#include "game/ui/RoundedCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/story/ui/DialogShapes.h"
#include "game/ui/RoundedRect.h"

namespace varmo {

engine::Image& RoundedCard::AddSliced(engine::GameObject& object, engine::Color color) {
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetSprite(DialogShapes::RoundedBox());
    image.SetType(engine::Image::Type::Sliced);
    image.SetColor(color);
    return image;
}

RoundedRect& RoundedCard::AddShaped(engine::GameObject& object, const Look& look) {
    RoundedRect& shape = object.AddComponent<RoundedRect>();
    shape.SetFillColor(look.fill);
    shape.SetRoundedValue(look.radius);
    // Set even when absent, because RoundedRect's default values have the border on.
    shape.SetEnableBorder(look.border.has_value());
    if (look.border) {
        shape.SetBorderColor(look.border->color);
        shape.SetBorderThickness(look.border->thickness);
    }
    shape.SetEnableShadow(look.shadow.has_value());
    if (look.shadow) {
        shape.SetShadowColor(look.shadow->color);
        // The shadow reaches half the blur past the card unless its scale is manual: a blur of 20
        // spreads 10, before the offset.
        shape.SetShadowBlur(look.shadow->blur);
        shape.SetShadowOffset(look.shadow->offset);
    }
    return shape;
}

} // namespace varmo
