/*
 * Switches between the normal interface and a bare view with two controls. Enter remembers which
 * panel it was asked to hide, hides it and shows the controls; BackButton reads that memory to
 * bring the same panel back. Create builds the controls hidden and wires their clicks to
 * BackButton and Capture. Each panel is held by a reference that is tested before use, so an
 * absent one is skipped and the rest of the switch still happens.
 */
#include "game/story/ui/Screenshot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/story/NodeParser.h"
#include "game/story/ui/DialogShapes.h"

#include <utility>

namespace varmo {
namespace {

const engine::Color buttonColor(0.07f, 0.06f, 0.11f, 0.7f);

} // namespace

// Uses one point for both anchor and pivot, so the position is the gap between matching corners.
// With anchor {0, 1} and position {40, -60}, the button's top left corner lies 40 right of and 60
// below the panel's. The caller subscribes to the click.
engine::Button& Screenshot::AddButton(engine::GameObject& panel, const char* name, const char* label,
                                      engine::Vector2 anchor, engine::Vector2 position,
                                      engine::Vector2 size) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, panel);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetSprite(DialogShapes::RoundedBox());
    image.SetType(engine::Image::Type::Sliced);
    image.SetColor(buttonColor);
    engine::RectTransform& textRect = engine::RectTransform::Create("Label", rect.gameObject());
    textRect.FillParent();
    engine::Text& text = textRect.gameObject().AddComponent<engine::Text>();
    text.SetText(label);
    text.SetFontSize(40.0f);
    text.SetFontStyle(engine::FontStyle::Bold);
    text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    // The label covers the whole button, so it must let taps through to the image behind it.
    text.SetRaycastTarget(false);
    return rect.gameObject().AddComponent<engine::Button>();
}

Screenshot::Screenshot(engine::GameObject& owner, Fields fields) : Behaviour(owner), _fields(std::move(fields)) {}

Screenshot& Screenshot::Create(engine::GameObject& parent, engine::Ref<engine::GameObject> gameUI,
                               engine::Ref<engine::GameObject> customizationPanel) {
    engine::RectTransform& rect = engine::RectTransform::Create("Screenshot", parent);
    rect.FillParent();
    engine::GameObject& holder = rect.gameObject();

    engine::RectTransform& panelRect = engine::RectTransform::Create("ScreenshotPanel", holder);
    panelRect.FillParent();
    engine::GameObject& panel = panelRect.gameObject();
    // Takes the taps while the mode is on, so the story does not move on behind it.
    panel.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
    engine::Button& back = AddButton(panel, "BackButton", "<", {0.0f, 1.0f}, {40.0f, -60.0f}, {120.0f, 120.0f});
    engine::Button& capture =
        AddButton(panel, "CaptureButton", "Capture", {0.5f, 0.0f}, {0.0f, 120.0f}, {360.0f, 130.0f});
    // The mode starts off; Enter shows this panel.
    panel.SetActive(false);

    Screenshot& screenshot =
        holder.AddComponent<Screenshot>(Fields{std::move(gameUI), std::move(customizationPanel), panel});
    // The click handlers hold this reference and test it on each click instead of keeping a bare
    // pointer to the component.
    engine::Ref<Screenshot> self(screenshot);
    back.onClick().Subscribe([self] {
        if (Screenshot* mode = self.Get()) {
            mode->BackButton();
        }
    });
    capture.onClick().Subscribe([self] {
        if (Screenshot* mode = self.Get()) {
            mode->Capture();
        }
    });
    return screenshot;
}

void Screenshot::ScreenshotGameUI() {
    // Both flags must be true. SpeechTextController clears the text flag while it types and sets
    // it again when the typing ends.
    if (!NodeParser::customizationAllowedAnimation || !NodeParser::customizationAllowedText) {
        return;
    }
    Enter(ScreenshotPanel::Game, _fields.gameUI);
}

void Screenshot::ScreenshotCustomization() { Enter(ScreenshotPanel::Customization, _fields.customizationPanel); }

// The panel value and the hidden reference must belong together, because BackButton works out what
// to show again from the value alone.
void Screenshot::Enter(ScreenshotPanel panel, const engine::Ref<engine::GameObject>& hidden) {
    _screenshotPanelEnum = panel;
    if (engine::GameObject* object = hidden.Get()) {
        object->SetActive(false);
    }
    if (engine::GameObject* screenshotPanel = _fields.screenshotPanel.Get()) {
        screenshotPanel->SetActive(true);
    }
}

// Leaves the mode as it is: the controls stay up and the hidden panel stays hidden. Without a
// network manager the tap does nothing.
void Screenshot::Capture() {
    if (NetworkManager* network = NetworkManager::NM()) {
        network->SpawnNotification(NotificationType::NotDone);
    }
}

void Screenshot::BackButton() {
    // Any value but Customization leads to the game interface, which is also the initial value.
    // The value is kept after leaving, so ScreenshotPanelShown goes on reporting the last panel
    // hidden.
    const engine::Ref<engine::GameObject>& hidden =
        _screenshotPanelEnum == ScreenshotPanel::Customization ? _fields.customizationPanel : _fields.gameUI;
    if (engine::GameObject* object = hidden.Get()) {
        object->SetActive(true);
    }
    if (engine::GameObject* screenshotPanel = _fields.screenshotPanel.Get()) {
        screenshotPanel->SetActive(false);
    }
}

} // namespace varmo
