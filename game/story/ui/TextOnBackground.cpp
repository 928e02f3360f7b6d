/*
 * Shows a card with up to three lines of text after a short delay. SetData fills the lines, asks
 * for a new layout and starts ShowLater, which waits and then activates the card. A counter shared
 * by SetData, SetOff and ShowLater numbers the requests, so a wait that has been overtaken ends
 * without showing anything.
 */
#include "game/story/ui/TextOnBackground.h"

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/story/ui/DialogShapes.h"

#include <utility>

namespace varmo {
namespace {

constexpr float cardWidth = 920.0f;
const engine::Color cardColor(0.07f, 0.06f, 0.11f, 0.78f);
const engine::Color headerColor(1.0f, 0.86f, 0.55f, 1.0f);
const engine::Color subColor(0.80f, 0.80f, 0.86f, 1.0f);

engine::Text& AddLabel(engine::GameObject& card, const char* name, float size, engine::FontStyle style,
                       engine::Color color) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, card);
    engine::Text& label = rect.gameObject().AddComponent<engine::Text>();
    label.SetFontSize(size);
    label.SetFontStyle(style);
    label.SetColor(color);
    label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    label.SetWrapping(true);
    label.SetRaycastTarget(false);
    return label;
}

// An empty line has its object switched off, so it leaves no blank row in the column; a later line
// with text switches it on again.
void Fill(const engine::Ref<engine::Text>& reference, const std::string& text) {
    if (engine::Text* label = reference.Get()) {
        label->SetText(text);
        label->gameObject().SetActive(!text.empty());
    }
}

} // namespace

TextOnBackground::TextOnBackground(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

TextOnBackground& TextOnBackground::Create(engine::GameObject& parent) {
    engine::RectTransform& rect = engine::RectTransform::Create("TextOnBackground", parent);
    // The height of zero is only a start: the size fitter below sets it from the lines. The width
    // stays at 920, which less 60 of padding on each side leaves 800 for the text to wrap in.
    rect.SetSizeDelta({cardWidth, 0.0f});
    engine::GameObject& card = rect.gameObject();
    engine::Image& panel = card.AddComponent<engine::Image>();
    panel.SetSprite(DialogShapes::RoundedBox());
    panel.SetType(engine::Image::Type::Sliced);
    panel.SetColor(cardColor);
    panel.SetRaycastTarget(false);
    auto& column = card.AddComponent<engine::VerticalLayoutGroup>();
    column.SetPadding({60.0f, 60.0f, 56.0f, 56.0f});
    column.SetSpacing(28.0f);
    column.SetChildControlSize(true, true);
    column.SetChildForceExpand(true, false);
    card.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::Fit::PreferredSize);

    Fields fields;
    fields.headerText = AddLabel(card, "HeaderText", 60.0f, engine::FontStyle::Bold, headerColor);
    fields.dialogText = AddLabel(card, "DialogText", 46.0f, engine::FontStyle::Regular, engine::Color::White());
    fields.subText = AddLabel(card, "SubText", 36.0f, engine::FontStyle::Italic, subColor);
    // Stays hidden until a request made by SetData comes due or SetOn is called.
    card.SetActive(false);
    return card.AddComponent<TextOnBackground>(std::move(fields));
}

void TextOnBackground::SetData(const std::string& headerLine, const std::string& dialogLine,
                               const std::string& subLine) {
    Fill(_fields.headerText, headerLine);
    Fill(_fields.dialogText, dialogLine);
    Fill(_fields.subText, subLine);
    engine::LayoutRebuilder::MarkForRebuild(engine::RectTransform::Of(gameObject()));
    // The raised number is handed to the wait. If this is request 1 and SetOff or another SetData
    // raises the counter to 2 during the delay, the wait for 1 finds a mismatch and does nothing.
    ShowLater(++_showRequest);
}

void TextOnBackground::SetOn() { gameObject().SetActive(true); }

void TextOnBackground::SetOff() {
    // Hiding the card is not enough, because a wait already under way would show it again; raising
    // the counter cancels that wait.
    ++_showRequest;
    gameObject().SetActive(false);
}

// Called directly as a task and not through StartCoroutine, as the card itself may be inactive for
// the whole delay. The number is passed by value, so it keeps the request it was started for while
// the member moves on.
engine::Task<> TextOnBackground::ShowLater(int request) {
    co_await engine::Delay(showDelaySeconds);
    // A tap that hid the card in the meantime, or a newer card, wins.
    if (request == _showRequest) {
        SetOn();
    }
}

} // namespace varmo
