/*
 * Assembles pop-ups from plain UI objects: a full-canvas shade, a panel named "Panel" inside it,
 * and strips and buttons laid out on that panel. Build comes first and returns the shade, hidden;
 * the other methods take that object and look the panel up by name. The caller activates the shade
 * to show the pop-up, and the close button deactivates it again.
 */
#include "game/ui/MessagePopUp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Palette.h"
#include "game/ui/RoundedCard.h"

#include <utility>

namespace varmo {
namespace {

const engine::Color ShadeColor = Palette::Shade;
const engine::Color PanelColor = Palette::Panel;
const engine::Color TextColor = Palette::Ink;
const engine::Color MainButtonColor = Palette::Accent;
const engine::Color SecondButtonColor(0.42f, 0.36f, 0.52f, 1.0f);
const engine::Color White(1.0f, 1.0f, 1.0f, 1.0f);
constexpr float PanelWidth = 860.0f;

// A strip hung from the parent's top edge, with top counted downwards, hence the minus sign. The
// width of -100 is relative to the parent: on the 860-wide panel it gives 760, a margin of 50 on
// each side.
engine::RectTransform& TopStrip(engine::GameObject& parent, const char* name, float top, float height) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, parent);
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({-100.0f, height});
    rect.SetAnchoredPosition({0.0f, -top});
    return rect;
}

engine::Text& Label(engine::GameObject& object, std::string text, float size, engine::FontStyle style,
                    engine::Color color) {
    engine::Text& label = object.AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetFontStyle(style);
    label.SetColor(color);
    label.SetWrapping(true);
    label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    // The text lets taps through, so a button's caption does not catch those meant for the button
    // under it.
    label.SetRaycastTarget(false);
    return label;
}

} // namespace

engine::RectTransform& MessagePopUp::IconPlace(engine::GameObject& popUp) {
    // Needs a pop-up made by Build, since the panel is dereferenced unchecked. Each call creates
    // another strip, in the same place Build gives its own icon.
    return TopStrip(*popUp.Find("Panel"), IconName, 50.0f, IconHeight);
}

engine::GameObject& MessagePopUp::Build(engine::GameObject& canvas, const char* name, float height,
                                        std::string title, std::string message,
                                        const std::shared_ptr<engine::Sprite>& icon) {
    engine::RectTransform& shade = engine::RectTransform::Create(name, canvas);
    shade.FillParent();
    shade.gameObject().AddComponent<engine::Image>().SetColor(ShadeColor);

    engine::RectTransform& panel = engine::RectTransform::Create("Panel", shade.gameObject());
    panel.SetSizeDelta({PanelWidth, height});
    RoundedCard::AddSliced(panel.gameObject(), PanelColor);

    if (icon) {
        engine::Image& iconImage = TopStrip(panel.gameObject(), IconName, 50.0f, IconHeight)
                                       .gameObject()
                                       .AddComponent<engine::Image>();
        iconImage.SetSprite(icon);
        iconImage.SetPreserveAspect(true);
        iconImage.SetRaycastTarget(false);
    }
    // Positions are fixed from the top: icon 50 to 170, title 190 to 270, message 280 to 450. A
    // single button at ButtonBottom takes the lowest 160, so the panel needs a height of at least
    // 610 to keep them apart, and 140 more for each further button.
    Label(TopStrip(panel.gameObject(), "Title", 190.0f, 80.0f).gameObject(), std::move(title), 50.0f,
          engine::FontStyle::Bold, TextColor);
    Label(TopStrip(panel.gameObject(), "Message", 280.0f, 170.0f).gameObject(), std::move(message), 36.0f,
          engine::FontStyle::Regular, TextColor);
    shade.gameObject().SetActive(false);
    return shade.gameObject();
}

engine::Button& MessagePopUp::AddButton(engine::GameObject& popUp, const char* name, std::string caption,
                                        float bottom, bool main) {
    const engine::Color color = main ? MainButtonColor : SecondButtonColor;
    engine::GameObject& panel = *popUp.Find("Panel");
    engine::RectTransform& rect = engine::RectTransform::Create(name, panel);
    // Anchored to the middle of the panel's bottom edge, so bottom is measured upwards. At 110
    // high, buttons one ButtonStep apart leave a gap of 30.
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({560.0f, 110.0f});
    rect.SetAnchoredPosition({0.0f, bottom});
    RoundedCard::AddSliced(rect.gameObject(), color);
    engine::RectTransform& labelRect = engine::RectTransform::Create("Label", rect.gameObject());
    labelRect.FillParent();
    Label(labelRect.gameObject(), std::move(caption), 42.0f, engine::FontStyle::Bold, White);
    return rect.gameObject().AddComponent<engine::Button>();
}

engine::Button& MessagePopUp::AddCloseButton(engine::GameObject& popUp, std::string caption) {
    engine::Button& button = AddButton(popUp, "OkButton", std::move(caption), ButtonBottom, true);
    // The pop-up is only hidden, so it can be shown again. The handler holds a Ref and does
    // nothing if the object is gone.
    button.onClick().Subscribe(popUp, [shown = engine::Ref<engine::GameObject>(popUp)] {
        if (engine::GameObject* target = shown.Get()) {
            target->SetActive(false);
        }
    });
    return button;
}

} // namespace varmo
