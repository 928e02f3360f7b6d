/*
 * Puts together the widgets that surround a question: the stacking place for answers, the crystal
 * balance, the pop-up for a refused payment and the answer button itself. Build first creates the
 * scene's widgets and stores their handles in the references, then hands the pictures over to the
 * button template. From then on a spawn runs the template's factory, which calls BuildChoice to
 * lay out one button and wire its tap to the Choice component on the same object. Buttons come out
 * neutral, with empty text and hidden badges; Choice fills them in once it is given an answer.
 */
#include "game/story/answers/AnswerWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/home/Statistics.h"
#include "game/story/ParseEntry.h"
#include "game/story/answers/AnswerStackFit.h"
#include "game/story/answers/Choice.h"
#include "game/ui/MessagePopUp.h"
#include "game/ui/RoundedCard.h"
#include "game/ui/RoundedRect.h"

#include <string>
#include <utility>

namespace varmo {
namespace {

// The same key that Choice.cpp spends from, so the balance shown and the price taken concern one
// currency.
constexpr std::string_view CrystalKey = "crystal";
// The largest balance the chapter screen shows in full.
constexpr int CrystalLimit = 99999;

// The buttons stack upwards from just above the dialog box, the last answer nearest to it.
constexpr float ChoiceWidth = 940.0f;
// Only the height a button is built with; Choice::FitToText replaces it with the height of the
// text plus padding. Half of it, 50, is the starting corner radius.
constexpr float ChoiceStartHeight = 100.0f;
// Used by both the layout group and AnswerStackFit. If the two got different values, the fit would
// add up a height that the layout does not produce.
constexpr float ChoiceSpacing = 22.0f;
// With PlaceHeight this puts the place between 650 and 1550 units above the canvas's bottom edge.
constexpr float PlaceBottom = 650.0f;
constexpr float PlaceHeight = 900.0f;
constexpr float ChoiceFontSize = 38.0f;
// Applied left and right, so a free answer has 940 - 2 * 40 = 860 units for its text. For the
// other kinds Choice::SetUI replaces the right inset with the wider badge strip.
constexpr float TextSideInset = 40.0f;
constexpr float BadgeFontSize = 30.0f;
constexpr float BadgeIconSize = 34.0f;
// Where the value ends and its icon starts, as a fraction of the badge's width.
constexpr float BadgeSplit = 0.5f;

const engine::Color ChoiceColor(0.30f, 0.17f, 0.47f, 0.96f);
const engine::Color ShadowColor(0.0f, 0.0f, 0.0f, 0.35f);
const engine::Color SeparatorColor(1.0f, 1.0f, 1.0f, 0.45f);
const engine::Color PriceColor(1.0f, 0.93f, 0.55f, 1.0f);
const engine::Color BalanceColor(0.16f, 0.10f, 0.28f, 0.88f);

constexpr const char* NotEnoughTitle = "Not enough crystals";
constexpr const char* NotEnoughMessage = "This answer costs more crystals than you have.";
constexpr const char* OkLabel = "OK";

engine::RectTransform& AddRect(engine::GameObject& parent, const char* name) {
    return engine::RectTransform::Create(name, parent);
}

// Labels take no raycasts, so they do not catch touches meant for what lies beneath them.
engine::Text& AddLabel(engine::GameObject& object, std::string text, float size, engine::FontStyle style,
                       engine::HorizontalAlignment alignment) {
    engine::Text& label = object.AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetFontStyle(style);
    label.SetAlignment(alignment, engine::VerticalAlignment::Middle);
    label.SetRaycastTarget(false);
    return label;
}

// Both anchors are the same point, so the size is absolute and the position is an offset from that
// point. The sprite may be null, as for the stat icon, whose picture is set later.
engine::Image& AddIcon(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Sprite> sprite,
                       engine::Vector2 anchor, engine::Vector2 position, float size) {
    engine::RectTransform& rect = AddRect(parent, name);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta({size, size});
    rect.SetAnchoredPosition(position);
    engine::Image& icon = rect.gameObject().AddComponent<engine::Image>();
    icon.SetSprite(std::move(sprite));
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    return icon;
}

// A badge in the strip that the text leaves free on the right of a button.
engine::GameObject& AddBadge(engine::GameObject& button, const char* name) {
    engine::RectTransform& rect = AddRect(button, name);
    // Anchored to the full height of the right edge with a height delta of 0, so the badge follows
    // the button when FitToText changes its height.
    rect.SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({1.0f, 0.5f});
    rect.SetSizeDelta({Choice::BadgeInset, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    // Hidden until Choice::SetUI turns on the badge that suits the answer's kind.
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

// A price or threshold beside its icon, centred in the badge.
engine::Text& AddBadgeValue(engine::GameObject& badge) {
    engine::RectTransform& rect = AddRect(badge, "Value");
    rect.SetAnchors({0.0f, 0.0f}, {BadgeSplit, 1.0f});
    // With a centred pivot, 8 units less width and a shift of 4 leave an 8 unit margin on the
    // left, while the right edge stays exactly on the split where the icon begins.
    rect.SetSizeDelta({-8.0f, 0.0f});
    rect.SetAnchoredPosition({4.0f, 0.0f});
    engine::Text& value = AddLabel(rect.gameObject(), "0", BadgeFontSize, engine::FontStyle::Bold,
                                   engine::HorizontalAlignment::Right);
    // Lasts on the crystal price; Choice::SetUI gives the stat threshold its own tint.
    value.SetColor(PriceColor);
    value.SetWrapping(false);
    // Long prices shrink rather than run into the separator.
    value.SetAutoSize(true, 18.0f, BadgeFontSize);
    return value;
}

engine::GameObject& BuildBalance(engine::GameObject& canvas, const AnswerWidgets::Art& art) {
    engine::RectTransform& rect = AddRect(canvas, "Balance");
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({1.0f, 1.0f});
    rect.SetSizeDelta({230.0f, 84.0f});
    rect.SetAnchoredPosition({-40.0f, -150.0f});
    RoundedCard::AddSliced(rect.gameObject(), BalanceColor).SetRaycastTarget(false);
    AddIcon(rect.gameObject(), "Icon", art.crystal, {0.0f, 0.5f}, {48.0f, 0.0f}, 56.0f);
    engine::RectTransform& valueRect = AddRect(rect.gameObject(), "Value");
    valueRect.FillParent();
    // The value starts 86 units in, clear of the icon, and ends 24 before the right edge: 230 - 86
    // - 24 leaves 120 units for the number.
    valueRect.SetOffsetMin({86.0f, 0.0f});
    valueRect.SetOffsetMax({-24.0f, 0.0f});
    engine::Text& value = AddLabel(valueRect.gameObject(), "0", 40.0f, engine::FontStyle::Bold,
                                   engine::HorizontalAlignment::Center);
    value.SetWrapping(false);
    valueRect.gameObject().AddComponent<Statistics>(
        Statistics::Fields{std::string(CrystalKey), CrystalLimit, {}});
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

// Choice::SetData passes a handle to the scene's crystal pop-up to crystal answers, and
// PayAndAnswer shows it when the payment is refused.
engine::GameObject& BuildCrystalPopUp(engine::GameObject& canvas, const AnswerWidgets::Art& art) {
    engine::GameObject& popUp =
        MessagePopUp::Build(canvas, "CrystalPopUp", 620.0f, NotEnoughTitle, NotEnoughMessage, art.crystal);
    MessagePopUp::AddCloseButton(popUp, OkLabel);
    return popUp;
}

} // namespace

// The factory owns the art, so its shared pointers keep the pictures alive for as long as the
// template holds the factory.
void AnswerWidgets::RegisterChoiceTemplate(Art art) {
    engine::Templates::Current().Register(
        std::string(ChoiceTemplateName),
        [art = std::move(art)](engine::GameObject* parent) -> engine::GameObject& {
            if (parent) {
                return BuildChoice(*parent, art);
            }
            // Without a parent, a new object of the template's name serves as one. The returned
            // object is still the button inside it, not that parent.
            return BuildChoice(engine::GameObject::Create(std::string(ChoiceTemplateName)), art);
        });
}

engine::GameObject& AnswerWidgets::BuildChoice(engine::GameObject& parent, const Art& art) {
    // Passing data() as a C string works because the view covers a whole string literal, which
    // ends in a null. A view of part of a string would not do here.
    engine::RectTransform& rect = AddRect(parent, ChoiceTemplateName.data());
    rect.SetSizeDelta({ChoiceWidth, ChoiceStartHeight});
    engine::GameObject& button = rect.gameObject();
    // The tint is the button's colour, so a recolour (the timer's end) changes the whole frame.
    RoundedRect& background =
        RoundedCard::AddShaped(button, {ChoiceStartHeight / 2.0f, engine::Color::White(), std::nullopt,
                                        RoundedCard::Shadow{ShadowColor, 18.0f, {0.0f, -6.0f}}});
    background.SetColor(ChoiceColor);

    engine::RectTransform& textRect = AddRect(button, "Text");
    textRect.FillParent();
    // Half the padding below and half above. FitToText makes the button as high as the text plus
    // the whole TextPadding, so the text area comes out exactly as high as the text; change both
    // sides together.
    textRect.SetOffsetMin({TextSideInset, Choice::TextPadding / 2.0f});
    textRect.SetOffsetMax({-TextSideInset, -Choice::TextPadding / 2.0f});
    engine::Text& text = AddLabel(textRect.gameObject(), "", ChoiceFontSize, engine::FontStyle::Bold,
                                  engine::HorizontalAlignment::Center);
    // Wrapping turns long text into more lines, and FitToText turns those lines into button
    // height.
    text.SetWrapping(true);

    engine::RectTransform& separatorRect = AddRect(button, "Separator");
    // Covers the middle 60 percent of the height, 60 units on a button 100 high, and stands where
    // the badge strip begins.
    separatorRect.SetAnchors({1.0f, 0.2f}, {1.0f, 0.8f});
    separatorRect.SetSizeDelta({3.0f, 0.0f});
    separatorRect.SetAnchoredPosition({-Choice::BadgeInset, 0.0f});
    separatorRect.gameObject().AddComponent<engine::Image>().SetColor(SeparatorColor);
    separatorRect.gameObject().GetComponent<engine::Image>()->SetRaycastTarget(false);
    separatorRect.gameObject().SetActive(false);

    engine::GameObject& adPrice = AddBadge(button, "AdPrice");
    AddIcon(adPrice, "Icon", art.ad, {0.5f, 0.5f}, {0.0f, 0.0f}, 50.0f);

    engine::GameObject& diamondPrice = AddBadge(button, "DiamondPrice");
    engine::Text& diamondPriceText = AddBadgeValue(diamondPrice);
    // Half the icon's width plus 3 moves its centre 20 units right of the split, which leaves a
    // gap of 3 after the value.
    AddIcon(diamondPrice, "Icon", art.crystal, {BadgeSplit, 0.5f}, {BadgeIconSize / 2.0f + 3.0f, 0.0f},
            BadgeIconSize);

    engine::GameObject& statPrice = AddBadge(button, "StatPrice");
    engine::Text& statPriceText = AddBadgeValue(statPrice);
    // Built without a picture because it depends on the answer: SetUI picks the stat's own icon,
    // friendship or love.
    engine::Image& statIcon = AddIcon(statPrice, "Icon", nullptr, {BadgeSplit, 0.5f},
                                      {BadgeIconSize / 2.0f + 3.0f, 0.0f}, BadgeIconSize);

    engine::Button& tap = button.AddComponent<engine::Button>();
    // The values follow the order of the members of Fields. The background is passed twice because
    // Choice uses it in two roles: as the frame whose corners it reshapes and as the image it
    // recolours when the timer ends.
    Choice& choice = button.AddComponent<Choice>(
        Choice::Fields{text, background, separatorRect.gameObject(), adPrice, diamondPrice, statPrice,
                       diamondPriceText, statPriceText, statIcon, background, tap, art.friendship, art.love});
    // The handler holds a plain reference to the Choice, which sits on the same object as the
    // button that raises the tap.
    tap.onClick().Subscribe(choice, [&choice] { choice.OnClick(); });
    return button;
}

void AnswerWidgets::Build(engine::GameObject& canvas, ParseEntry& references, Art art) {
    // Must come before the registration: that call moves the art away, and the balance and pop-up
    // would then be built without their picture.
    BuildWidgets(canvas, references, art);
    RegisterChoiceTemplate(std::move(art));
}

void AnswerWidgets::BuildWidgets(engine::GameObject& canvas, ParseEntry& references, const Art& art) {
    engine::RectTransform& placeRect = AddRect(canvas, "ChoicePlace");
    placeRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // The pivot is on the bottom edge so that AnswerStackFit's scaling shrinks the stack downwards
    // and its lower end stays at PlaceBottom.
    placeRect.SetPivot({0.5f, 0.0f});
    placeRect.SetSizeDelta({ChoiceWidth, PlaceHeight});
    placeRect.SetAnchoredPosition({0.0f, PlaceBottom});
    engine::VerticalLayoutGroup& layout = placeRect.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(ChoiceSpacing);
    layout.SetChildAlignment(engine::Alignment::LowerCenter);
    // The buttons size their own height to their text.
    layout.SetChildControlSize(true, false);
    // Only the width expands. Expanding the height as well would spread a few buttons over the
    // whole 900 units instead of keeping them together at the bottom.
    layout.SetChildForceExpand(true, false);
    // Comes after the size is set, because its Awake takes the place's height as the limit. Five
    // buttons 200 high need 1000 + 4 * 22 = 1088 units, so the stack is drawn at 900 / 1088, about
    // 0.83.
    placeRect.gameObject().AddComponent<AnswerStackFit>(ChoiceSpacing);

    // The template's stand-in: never shown, it names the template the nodes spawn.
    engine::GameObject& prefab = AddRect(canvas, ChoiceTemplateName.data()).gameObject();
    prefab.SetActive(false);

    references.balance = BuildBalance(canvas, art);
    references.crystalPopUp = BuildCrystalPopUp(canvas, art);
    references.choicePlace = placeRect;
    references.choicePrefab = prefab;
}

} // namespace varmo
