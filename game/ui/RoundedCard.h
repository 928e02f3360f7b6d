#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <optional>

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace varmo {

class RoundedRect;

// The game's rounded cards, panels and buttons, built one way. A sliced card is the shared 9-sliced rounded
// box tinted in a colour (cheap, one look for every size); a shaped card is a rounded rect with its own
// radius and, when given, a border and a soft drop shadow.
class RoundedCard {
public:
    struct Border {
        engine::Color color;
        float thickness;
    };
    struct Shadow {
        engine::Color color;
        float blur;
        engine::Vector2 offset;
    };
    struct Look {
        float radius;
        engine::Color fill = engine::Color::White();
        std::optional<Border> border = std::nullopt;
        std::optional<Shadow> shadow = std::nullopt;
    };

    static engine::Image& AddSliced(engine::GameObject& object, engine::Color color);
    static RoundedRect& AddShaped(engine::GameObject& object, const Look& look);
};

} // namespace varmo
