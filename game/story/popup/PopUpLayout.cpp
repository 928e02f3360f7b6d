/*
 * Builds the object trees that pop-ups are assembled from. A caller starts with a Shade, puts a
 * Card on it, then adds labels, pictures and buttons to the card, whose vertical layout stacks
 * them in the order they were added. Children describe their size through layout elements, and the
 * card's height follows from the sum. Notice runs this whole sequence itself and also subscribes
 * its OK button, while the other builders leave clicks unbound.
 */
#include "game/story/popup/PopUpLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/story/ui/DialogShapes.h"
#include "game/ui/Palette.h"

namespace varmo {
namespace {

const engine::Color ShadeColor = Palette::Shade;
const engine::Color CardColor = Palette::Panel;

// The sliced type stretches the sprite's middle and keeps its corners, so one small shape serves
// both tall cards and wide buttons without distorting the rounding.
engine::Image& Rounded(engine::GameObject& object, engine::Color color) {
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetSprite(DialogShapes::RoundedBox());
    image.SetType(engine::Image::Type::Sliced);
    image.SetColor(color);
    return image;
}

} // namespace

const engine::Color PopUpLayout::TextColor = Palette::Ink;
const engine::Color PopUpLayout::MutedTextColor(0.45f, 0.40f, 0.52f, 1.0f);
const engine::Color PopUpLayout::AccentColor = Palette::Accent;

engine::GameObject& PopUpLayout::Shade(engine::GameObject& parent, const std::string& name) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, parent);
    rect.FillParent();
    rect.gameObject().AddComponent<engine::Image>().SetColor(ShadeColor);
    // Hidden from the start, so children can be added without showing a half-built pop-up; whoever
    // opens it must activate this object.
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

engine::GameObject& PopUpLayout::Card(engine::GameObject& shade, float width) {
    engine::RectTransform& rect = engine::RectTransform::Create("Card", shade);
    // The zero height is just a starting value: the size fitter below replaces it with the
    // column's preferred height, while the width stays as given.
    rect.SetSizeDelta({width, 0.0f});
    engine::GameObject& card = rect.gameObject();
    Rounded(card, CardColor);
    auto& column = card.AddComponent<engine::VerticalLayoutGroup>();
    column.SetPadding({56.0f, 56.0f, 56.0f, 56.0f});
    column.SetSpacing(28.0f);
    column.SetChildAlignment(engine::Alignment::UpperCenter);
    // The column sets its children's sizes from their layout elements, and with forced expansion
    // off they are not stretched to fill spare room. A card 820 wide with 56 of padding on either
    // side leaves 708 for a label or picture.
    column.SetChildControlSize(true, true);
    column.SetChildForceExpand(false, false);
    card.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::Fit::PreferredSize);
    return card;
}

engine::Text& PopUpLayout::Label(engine::GameObject& column, const std::string& name, float size,
                                 engine::FontStyle style, engine::Color color) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, column);
    engine::Text& label = rect.gameObject().AddComponent<engine::Text>();
    label.SetFontSize(size);
    label.SetFontStyle(style);
    label.SetColor(color);
    label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    label.SetWrapping(true);
    // Text takes no taps itself, so they reach whatever lies behind the label.
    label.SetRaycastTarget(false);
    // Flexible width lets the label take the column's whole inner width, which wrapping needs to
    // break lines; zero flexible height keeps it as tall as its text.
    rect.gameObject().AddComponent<engine::LayoutElement>().SetFlexibleSize(1.0f, 0.0f);
    return label;
}

engine::Image& PopUpLayout::Picture(engine::GameObject& column, const std::string& name, float height) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, column);
    engine::Image& picture = rect.gameObject().AddComponent<engine::Image>();
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    auto& element = rect.gameObject().AddComponent<engine::LayoutElement>();
    // Just the height is fixed here; the width comes from the flexible share below, and the
    // preserved aspect fits the sprite inside that box.
    element.SetPreferredSize(-1.0f, height);
    element.SetFlexibleSize(1.0f, 0.0f);
    return picture;
}

engine::Button& PopUpLayout::MainButton(engine::GameObject& column, const std::string& name,
                                        engine::Text*& caption, engine::Vector2 size) {
    // The fixed size comes from Block, because the caption is a child filling the button and does
    // not size it.
    engine::GameObject& button = Block(column, name, size);
    Rounded(button, AccentColor);
    engine::RectTransform& labelRect = engine::RectTransform::Create("Text", button);
    labelRect.FillParent();
    engine::Text& label = labelRect.gameObject().AddComponent<engine::Text>();
    label.SetFontSize(44.0f);
    label.SetFontStyle(engine::FontStyle::Bold);
    label.SetColor(engine::Color::White());
    label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    // A long caption shrinks from 44 down to no less than 24 to fit the fixed button.
    label.SetAutoSize(true, 24.0f, 44.0f);
    label.SetRaycastTarget(false);
    // Points at a label that belongs to the button's object, so it must not be used after the
    // button is destroyed.
    caption = &label;
    return button.AddComponent<engine::Button>();
}

engine::GameObject& PopUpLayout::Notice(engine::GameObject& parent, const std::string& name,
                                        const std::string& title, const std::string& message,
                                        engine::GameObject* closes) {
    engine::GameObject& shade = Shade(parent, name);
    engine::GameObject& card = Card(shade, 820.0f);
    Label(card, "Title", 50.0f, engine::FontStyle::Bold).SetText(title);
    Label(card, "Message", 38.0f, engine::FontStyle::Regular).SetText(message);
    engine::Text* caption = nullptr;
    engine::Button& ok = MainButton(card, "OkButton", caption, {360.0f, 110.0f});
    caption->SetText("OK");
    // The click handler holds a checked reference rather than a raw one, so a tap after the target
    // is gone does nothing. When closes is given, the click deactivates that object and leaves the
    // notice's own active flag as it was.
    const engine::Ref<engine::GameObject> notice(closes ? *closes : shade);
    ok.onClick().Subscribe([notice] {
        if (notice) {
            notice->SetActive(false);
        }
    });
    return shade;
}

engine::GameObject& PopUpLayout::Block(engine::GameObject& column, const std::string& name,
                                       engine::Vector2 size) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, column);
    rect.SetSizeDelta(size);
    auto& element = rect.gameObject().AddComponent<engine::LayoutElement>();
    // Equal minimum and preferred sizes stop the surrounding layout from squeezing the block when
    // room is short.
    element.SetMinimumSize(size.x, size.y);
    element.SetPreferredSize(size.x, size.y);
    return rect.gameObject();
}

} // namespace varmo
