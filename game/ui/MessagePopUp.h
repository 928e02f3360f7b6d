#pragma once

#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Sprite;
} // namespace engine

namespace varmo {

// A pop-up in the game's light look: a shade that takes every tap behind it, a rounded panel with an icon,
// a title and a message, and buttons stacked from the panel's bottom. Built hidden.
class MessagePopUp {
public:
    // The bottom of the lowest button, and the step to the one above it.
    static constexpr float ButtonBottom = 50.0f;
    static constexpr float ButtonStep = 140.0f;

    static constexpr const char* IconName = "Icon";
    static constexpr float IconHeight = 120.0f;

    // Without an icon the panel keeps its place free (IconPlace) for the caller's picture.
    static engine::GameObject& Build(engine::GameObject& canvas, const char* name, float height,
                                     std::string title, std::string message,
                                     const std::shared_ptr<engine::Sprite>& icon);
    static engine::RectTransform& IconPlace(engine::GameObject& popUp);
    // A button whose bottom is that far above the panel's; main buttons are drawn in the accent colour.
    static engine::Button& AddButton(engine::GameObject& popUp, const char* name, std::string caption,
                                     float bottom, bool main);
    // The lowest button, "OkButton", which hides the pop-up.
    static engine::Button& AddCloseButton(engine::GameObject& popUp, std::string caption);
};

} // namespace varmo
