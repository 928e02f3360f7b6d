#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace varmo {

// Which panel the screenshot mode hid.
enum class ScreenshotPanel { Game = 0, Customization = 1 };

// The screenshot mode: hides the chapter interface (or the look editor) so the reader sees the bare scene,
// and brings it back.
class Screenshot : public engine::Behaviour {
public:
    // What the scene builder sets.
    struct Fields {
        engine::Ref<engine::GameObject> gameUI;
        engine::Ref<engine::GameObject> customizationPanel;
        // The controls shown in the mode: take a picture and go back.
        engine::Ref<engine::GameObject> screenshotPanel;
    };

    Screenshot(engine::GameObject& owner, Fields fields);

    // Builds the hidden screenshot panel (a back button at the top left and a capture button at the bottom)
    // under the parent, bound to BackButton and Capture. The chapter interface's and the editor's screenshot
    // buttons are bound to ScreenshotGameUI and ScreenshotCustomization by the scene builder.
    static Screenshot& Create(engine::GameObject& parent, engine::Ref<engine::GameObject> gameUI,
                              engine::Ref<engine::GameObject> customizationPanel);
    // A labelled button in the mode's look, anchored and placed at a corner of the parent; the chapter
    // interface's own screenshot button is one.
    static engine::Button& AddButton(engine::GameObject& parent, const char* name, const char* label,
                                     engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);

    // Hides the chapter interface, unless a line is being typed or the dialog interface animates.
    void ScreenshotGameUI();
    void ScreenshotCustomization();
    // Taking a picture is not offered yet: announces so.
    void Capture();
    // Shows the panel that the mode hid and leaves the mode.
    void BackButton();

    ScreenshotPanel ScreenshotPanelShown() const { return _screenshotPanelEnum; }

private:
    void Enter(ScreenshotPanel panel, const engine::Ref<engine::GameObject>& hidden);

    Fields _fields;
    ScreenshotPanel _screenshotPanelEnum = ScreenshotPanel::Game;
};

} // namespace varmo
