#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/text/FontStyle.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace varmo {

// The look that the chapter's pop-ups and detail panels share: a shade over the whole screen that takes
// every tap behind it, a light rounded card that grows with its column of texts and pictures, and the pink
// main button. The builders set no behaviour; the scene binds the buttons.
class PopUpLayout {
public:
    static const engine::Color TextColor;
    static const engine::Color MutedTextColor;
    static const engine::Color AccentColor;

    // A hidden full-screen shade named name under the parent.
    static engine::GameObject& Shade(engine::GameObject& parent, const std::string& name);
    // The card centred on the shade, width wide, stacking its children top to bottom.
    static engine::GameObject& Card(engine::GameObject& shade, float width);
    // A wrapping label in the card's column.
    static engine::Text& Label(engine::GameObject& column, const std::string& name, float size,
                               engine::FontStyle style, engine::Color color = TextColor);
    // A picture of the given height in the card's column, keeping its aspect.
    static engine::Image& Picture(engine::GameObject& column, const std::string& name, float height);
    // The main button with its caption label (returned through caption).
    static engine::Button& MainButton(engine::GameObject& column, const std::string& name,
                                      engine::Text*& caption, engine::Vector2 size = {520.0f, 120.0f});
    // A hidden notice: a title, a message and an OK button that hides it again, or hides closes (an object
    // that holds the notice) when one is given.
    static engine::GameObject& Notice(engine::GameObject& parent, const std::string& name,
                                      const std::string& title, const std::string& message,
                                      engine::GameObject* closes = nullptr);
    // A fixed-size object in a column or row (a badge, a row of buttons).
    static engine::GameObject& Block(engine::GameObject& column, const std::string& name,
                                     engine::Vector2 size);
};

} // namespace varmo
