/*
 * Builds the customization pages as object trees in code: the editor, the shop, the confirmation
 * and the crystal pop-up, all under one root. Each builder makes the child objects first, collects
 * references to them in a Fields struct and then moves that struct into the controlling component,
 * so fields must be complete by then. Controls made before their component reach it through a
 * shared handle or are subscribed afterwards. Build runs the editor and the confirmation before
 * the shop, which refers to both, and returns references the scene can bind its own operations to.
 */
#include "game/scenes/CustomizationTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/VirtualList.h"
#include "game/home/Statistics.h"
#include "game/scenes/HomeWidgets.h"
#include "game/shell/LayoutGroopUpdater.h"
#include "game/story/customization/CustomizationCard.h"
#include "game/story/customization/CustomizationOptimizedScrollView.h"
#include "game/story/customization/CustomizationPlayButton.h"
#include "game/story/customization/CustomizationShopCard.h"
#include "game/story/customization/CustomizationShopView.h"
#include "game/story/customization/CustomizationViewUI.h"
#include "game/story/customization/DragHolderAnimation.h"
#include "game/story/customization/FakeGridView.h"
#include "game/story/customization/HairColorViewIndicator.h"
#include "game/ui/MessagePopUp.h"
#include "game/ui/Palette.h"
#include "game/ui/RoundedRect.h"
#include "game/ui/SwipeHandler.h"

#include <array>
#include <utility>

namespace varmo {
namespace {

using W = HomeWidgets;
using engine::FontStyle;
using engine::HorizontalAlignment;
using engine::Vector2;

const engine::Color PanelColor = Palette::Panel;
const engine::Color CardColor(0.93f, 0.90f, 0.98f, 1.0f);
const engine::Color TextColor = Palette::Ink;
const engine::Color MutedColor(0.45f, 0.40f, 0.55f, 1.0f);
const engine::Color DividerColor(0.82f, 0.78f, 0.90f, 1.0f);
const engine::Color BadgeColor(0.16f, 0.10f, 0.28f, 0.88f);
const engine::Color ShadeColor = Palette::Shade;

constexpr float EditorHeight = 1040.0f;
constexpr float TabRowHeight = 110.0f;
constexpr float ColorRowHeight = 70.0f;
constexpr Vector2 CardSize{300.0f, 400.0f};
constexpr float CardSpacing = 30.0f;
// The portrait's layers before the card scales them; 221 × 280 becomes the 420 × 700 figure.
constexpr Vector2 LayerSize{221.0f, 280.0f};
// Measured from the card's centre, negative being downwards; Portrait multiplies it by its scale
// so the figure keeps its place in a smaller card.
constexpr float PortraitDrop = -165.0f;
// The number of dots made up front. The strip in HairColorRow has a fixed width, so raising this
// number means checking that the row still fits.
constexpr std::size_t HairColorDots = 8;
constexpr float DotSize = 18.0f;
constexpr Vector2 LineSize{960.0f, 300.0f};

// The tabs the editor can show, with their captions; the others never get a tab.
constexpr std::array<std::pair<CategoryType, const char*>, 9> Tabs{{
    {CategoryType::Skin, "Кожа"},
    {CategoryType::Hair, "Прическа"},
    {CategoryType::Dress, "Одежда"},
    {CategoryType::Accessory, "Аксессуары"},
    {CategoryType::EventDress, "Одежда"},
    {CategoryType::EventHair, "Прическа"},
    {CategoryType::EventAccessory, "Аксессуары"},
    {CategoryType::Npc, "Образ"},
    {CategoryType::NpcHair, "Прическа"},
}};

// The handler of a button whose real handler is subscribed once its target exists.
void BoundBelow() {}

// Adds one more handler to the button rather than replacing those it has, so two calls can make
// the same button hide one page and show another.
void ShowOnClick(engine::Button& button, engine::GameObject& page, bool shown) {
    button.onClick().Subscribe(
        HomeWidgets::Calling(page, [shown](engine::GameObject& object) { object.SetActive(shown); }));
}

// The image is centred in its parent and ignores taps, so a tap on a portrait reaches the
// clickable object beneath it. Callers that want it elsewhere, such as the price badge, move the
// anchors afterwards.
engine::Image& Layer(engine::GameObject& parent, const char* name, Vector2 size) {
    engine::RectTransform& rect = W::Place(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

// The label gets a child of its own that fills the parent, which leaves the parent free to carry a
// background graphic, as the loading shade does.
engine::Text& Caption(engine::GameObject& parent, const char* name, std::string text, float size,
                      engine::Color color, FontStyle style, HorizontalAlignment alignment) {
    engine::GameObject& object = W::Fill(parent, name).gameObject();
    engine::Text& label = W::Label(object, std::move(text), size, color, style, alignment);
    label.SetWrapping(true);
    return label;
}

// A row that lays its children out left to right, centred.
engine::HorizontalLayoutGroup& Row(engine::GameObject& object, float spacing, engine::Padding padding = {}) {
    auto& row = object.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(spacing);
    row.SetPadding(padding);
    row.SetChildAlignment(engine::Alignment::MiddleCenter);
    // Control and expansion are both off so that the children keep the sizes given to them; the
    // tabs and the colour dots set theirs by hand.
    row.SetChildControlSize(false, false);
    row.SetChildForceExpand(false, false);
    return row;
}

// The crystal price badge at the bottom right of a card.
void PriceBadge(engine::GameObject& views, CustomizationCard::Fields& fields,
                const std::shared_ptr<engine::Sprite>& crystal) {
    engine::RectTransform& badge = W::Place(views, "CrystalPrice", {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f},
                                            {-12.0f, 12.0f}, {130.0f, 56.0f});
    W::Pill(badge.gameObject(), BadgeColor);
    engine::Image& icon = Layer(badge.gameObject(), "Icon", {40.0f, 40.0f});
    icon.SetSprite(crystal);
    icon.rectTransform().SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    icon.rectTransform().SetAnchoredPosition({30.0f, 0.0f});
    engine::RectTransform& value = W::Fill(badge.gameObject(), "Value");
    // Keeps the number clear of the icon: 40 units wide and centred at 30, the icon ends at 50,
    // and the text area starts at 52.
    value.SetOffsetMin({52.0f, 0.0f});
    engine::Text& text =
        W::Label(value.gameObject(), "", 32.0f, W::Title, FontStyle::Bold, HorizontalAlignment::Center);
    text.SetWrapping(false);
    fields.crystalPrice = &badge.gameObject();
    fields.crystalText = &text;
    fields.crystalLayout = &badge.gameObject().AddComponent<LayoutGroopUpdater>();
}

// A card's portrait: the six layers in drawing order over a rounded, clipped background. scale sizes the
// figure to the portrait (1 for a grid card).
CustomizationCard& Portrait(engine::GameObject& views, const std::shared_ptr<engine::Sprite>& crystal,
                            bool withPrice, float scale = 1.0f) {
    // The mask is needed because the figure hangs out of the card. At scale 1 its unscaled layers
    // reach from 25 to 305 units below the centre, while a grid card ends 200 below it.
    views.AddComponent<engine::RectMask>();
    W::Box(views, CardColor);
    engine::GameObject& figure = W::Place(views, "Figure", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                          {0.0f, PortraitDrop * scale}, LayerSize)
                                     .gameObject();
    // Scales the figure's children together, so at 0.7 a layer is drawn 154.7 by 196 units. The
    // accessory is a child of views instead and keeps its full 200 by 200.
    figure.transform().SetLocalScale({scale, scale, 1.0f});
    CustomizationCard::Fields fields;
    // The order of creation decides what covers what: the back hair has to come before the skin,
    // and the front hair after the dress. Swapping these lines changes the picture.
    fields.imageHairBack = &Layer(figure, "HairBack", LayerSize);
    fields.imageSkin = &Layer(figure, "Skin", LayerSize);
    fields.imageEmotion = &Layer(figure, "Emotion", LayerSize);
    fields.imageDress = &Layer(figure, "Dress", LayerSize);
    fields.imageHair = &Layer(figure, "Hair", LayerSize);
    // The accessory's shop picture stands alone in the middle of the card.
    fields.imageAccessory = &Layer(views, "Accessory", {200.0f, 200.0f});
    engine::RectTransform& frame = W::Fill(views, "Frame");
    RoundedRect& border = frame.gameObject().AddComponent<RoundedRect>();
    // Only the border is drawn, so the portrait stays visible inside the selection frame.
    border.SetFillColor(engine::Color::Clear());
    border.SetBorderColor(W::Accent);
    border.SetBorderThickness(8.0f);
    border.SetRoundedValue(24.0f);
    border.SetRaycastTarget(false);
    frame.gameObject().SetActive(false);
    fields.toggleFrame = &frame.gameObject();
    // Without the badge the three price fields stay unset; the shop line asks for this because it
    // shows a price of its own beside the portrait.
    if (withPrice) {
        PriceBadge(views, fields, crystal);
    }
    return views.AddComponent<CustomizationCard>(std::move(fields));
}

// One cell of the card grid: the holder with the card, and its views as the first child.
engine::GameObject& CardCell(engine::RectTransform& content, const std::shared_ptr<engine::Sprite>& crystal) {
    engine::RectTransform& cell = engine::RectTransform::Create("CardCell", content.gameObject());
    cell.SetSizeDelta(CardSize);
    // The card, the mask and the tap handler all sit on this child, while the outer cell keeps
    // just the size and the grid component.
    engine::GameObject& views = W::Fill(cell.gameObject(), "Views").gameObject();
    CustomizationCard& card = Portrait(views, crystal, true);
    W::Clickable(views, W::Calling(card, [](CustomizationCard& target) { target.OnClick(); }));
    cell.gameObject().AddComponent<FakeGridView>();
    return cell.gameObject();
}

// What Build needs from the finished editor. These are references into the object tree, not owners
// of it.
struct EditorParts {
    engine::Ref<CustomizationViewUI> viewUI;
    engine::Ref<HairColorViewIndicator> hairColors;
    engine::Ref<CustomizationPlayButton> playButton;
    engine::Ref<engine::Button> playButtonControl;
};

// The editor's controls call the view, which is made last, once its fields are complete: they reach it
// through this handle, set right after.
using ViewHandle = std::shared_ptr<engine::Ref<CustomizationViewUI>>;

// Wraps an operation so that the view is looked up when the tap comes, not when the control is
// made. Each handler holds a copy of the shared pointer, so filling the one handle later reaches
// all of them; while it still yields null a tap does nothing.
std::function<void()> OnView(const ViewHandle& view, std::function<void(CustomizationViewUI&)> operation) {
    return [view, operation = std::move(operation)] {
        if (CustomizationViewUI* target = view->Get()) {
            operation(*target);
        }
    };
}

// Builds the colour strip with its dots, selector and arrows, and fills the matching fields. The
// indicator component is not added here, since it also needs the hint and the card grid, which the
// caller supplies before adding it to the returned row.
engine::GameObject& HairColorRow(engine::GameObject& editor, const ViewHandle& view,
                                 HairColorViewIndicator::Fields& fields) {
    engine::GameObject& row = W::Place(editor, "HairColors", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f},
                                       {0.0f, -TabRowHeight - 30.0f}, {560.0f, ColorRowHeight})
                                  .gameObject();
    engine::GameObject& strip =
        W::Place(row, "Colors", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {260.0f, 44.0f}).gameObject();
    W::Pill(strip, CardColor);
    engine::GameObject& dots = W::Fill(strip, "Dots").gameObject();
    // Dot k's centre stands where the selector of colour k goes.
    Row(dots, HairColorViewIndicator::SelectorStep - DotSize,
        {HairColorViewIndicator::SelectorStart - DotSize / 2.0f, 0.0f, 0.0f, 0.0f})
        .SetChildAlignment(engine::Alignment::MiddleLeft);
    // The row's spacing runs from edge to edge, so one step less the dot's width of 18 puts the
    // centres a full step apart, and the left padding is pulled back by half a dot, 9. Dot k is
    // thus centred at SelectorStart + k × SelectorStep.
    for (std::size_t dot = 0; dot < HairColorDots; ++dot) {
        engine::RectTransform& rect = engine::RectTransform::Create("Dot" + std::to_string(dot), dots);
        rect.SetSizeDelta({DotSize, DotSize});
        engine::Image& image = W::Pill(rect.gameObject(), engine::Color::White());
        // A fresh constant in each pass, captured by value, so every dot passes its own number to
        // SetHairColor.
        const int index = static_cast<int>(dot);
        W::Clickable(rect.gameObject(),
                     OnView(view, [index](CustomizationViewUI& target) { target.SetHairColor(index); }));
        // Appended in colour order, so a position in this list is also the index the dot's tap
        // sends.
        fields.hairColorIndicators.emplace_back(image);
    }
    // A child of the strip, not of the dots' row, because the layout there would treat it as one
    // more dot. It starts on colour 0, and its centred pivot lets its position be the dot's
    // centre.
    engine::RectTransform& selector =
        W::Place(strip, "Selector", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f},
                 {HairColorViewIndicator::SelectorStart, 0.0f}, {DotSize + 10.0f, DotSize + 10.0f});
    RoundedRect& ring = selector.gameObject().AddComponent<RoundedRect>();
    ring.SetFillColor(engine::Color::Clear());
    ring.SetBorderColor(W::Accent);
    ring.SetBorderThickness(4.0f);
    // Half of the ring's 28 units, so the rounded square becomes a circle.
    ring.SetRoundedValue((DotSize + 10.0f) / 2.0f);
    ring.SetRaycastTarget(false);
    fields.imageHairColor = &strip;
    fields.selectorHairColor = &ring;
    fields.layoutGroupUpdater = &dots.AddComponent<LayoutGroopUpdater>();
    // Makes both arrows in one pass. The side value, 0 or 1, serves as anchor and pivot alike,
    // which holds each arrow against its end of the row. The row is 560 wide and the strip 260,
    // leaving 150 on either side, of which an arrow takes 90.
    for (const auto& [name, shift, side] :
         {std::tuple{"LeftButton", -1, 0.0f}, std::tuple{"RightButton", 1, 1.0f}}) {
        engine::Button& arrow = W::TextButton(
            row, name, shift < 0 ? "<" : ">", {90.0f, 64.0f}, W::Accent,
            OnView(view, [shift = shift](CustomizationViewUI& target) { target.ChangeHairColor(shift); }));
        engine::RectTransform& rect = engine::RectTransform::Of(arrow.gameObject());
        rect.SetAnchors({side, 0.5f}, {side, 0.5f});
        rect.SetPivot({side, 0.5f});
        (shift < 0 ? fields.leftButton : fields.rightButton) = &arrow.gameObject();
    }
    return row;
}

void AddTabs(engine::GameObject& editor, const ViewHandle& view, CustomizationViewUI::Fields& fields) {
    engine::GameObject& tabs = W::Place(editor, "Tabs", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                                        {0.0f, -24.0f}, {-40.0f, TabRowHeight})
                                   .gameObject();
    Row(tabs, 10.0f);
    fields.toggleUpdater = &tabs.AddComponent<LayoutGroopUpdater>();
    // Several categories share a caption, so the objects are named after the category, which keeps
    // them apart.
    for (const auto& [category, caption] : Tabs) {
        engine::RectTransform& tab = engine::RectTransform::Create(std::string(CategoryName(category)), tabs);
        tab.SetSizeDelta({240.0f, TabRowHeight});
        // The box is invisible but takes taps, so the whole 240 by 110 area works as the tab and
        // not only its text.
        W::Box(tab.gameObject(), engine::Color::Clear(), false).SetRaycastTarget(true);
        engine::RectTransform& label = W::Fill(tab.gameObject(), "Label");
        // Raises the label above the check mark, which takes up the lowest 8 units of the tab.
        label.SetOffsetMin({0.0f, 14.0f});
        engine::Text& text = W::Label(label.gameObject(), W::Tr(caption), 32.0f, TextColor, FontStyle::Bold,
                                      HorizontalAlignment::Center);
        text.SetWrapping(false);
        text.SetAutoSize(true, 22.0f, 32.0f);
        // The anchors span 10 to 90 percent of the tab's width, so the mark is 192 units wide on a
        // 240 unit tab.
        engine::RectTransform& mark = W::Place(tab.gameObject(), "Checkmark", {0.1f, 0.0f}, {0.9f, 0.0f},
                                               {0.5f, 0.0f}, {}, {0.0f, 8.0f});
        // Stored by the category's slot, not by the order in Tabs, so the view can find a tab from
        // its category. Slots of categories missing from Tabs keep an empty reference, and readers
        // of these arrays must allow for that.
        fields.categoryCheckmarks[Slot(category)] =
            &W::Checkmark(mark.gameObject(), RoundedRect::UnselectedMarkColor);
        fields.categoryButtons[Slot(category)] = &tab.gameObject();
        // The capture is written as category = category to give the handler its own copy of the
        // structured binding.
        W::Clickable(tab.gameObject(), OnView(view, [category = category](CustomizationViewUI& target) {
                         target.ChangeCategory(category);
                     }));
    }
}

engine::VirtualList& AddCardGrid(engine::GameObject& editor, const std::shared_ptr<engine::Sprite>& crystal,
                                 CustomizationViewUI::Fields& fields) {
    // Adds up what lies above the cards: 110 for the tabs, 30 of gap, 70 for the colour row and 20
    // more, 230 in all. With 200 kept free below, an editor 1040 high leaves 610 for the grid, and
    // the play button, which ends 160 above the bottom, stays clear of it. Changing a row height
    // moves the grid along.
    constexpr float Top = TabRowHeight + 30.0f + ColorRowHeight + 20.0f;
    engine::RectTransform& area = W::Place(editor, "Cards", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                                           {0.0f, -Top}, {-60.0f, -(Top + 200.0f)});
    area.gameObject().AddComponent<engine::RectMask>();
    // An invisible surface that takes input, so a drag that starts in a gap between cards still
    // lands on the scroll area.
    W::Box(area.gameObject(), engine::Color::Clear(), false).SetRaycastTarget(true);
    engine::ScrollRect& scroll = area.gameObject().AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    scroll.SetContent(&engine::RectTransform::Create("Content", area.gameObject()));
    engine::VirtualList& grid = area.gameObject().AddComponent<engine::VirtualList>();
    grid.SetCellSize(CardSize);
    grid.SetSpacing({CardSpacing, CardSpacing});
    grid.SetPadding({15.0f, 15.0f, 10.0f, 10.0f});
    // Three cards with two gaps take 3 × 300 + 2 × 30 = 960 units before padding; a wider card or
    // a fourth column needs that sum checked against the area.
    grid.SetCellsPerLine(3);
    // The factory can be called after this function has returned, so it captures the sprite
    // pointer by value and keeps the sprite alive.
    fields.cardPlace = &area.gameObject().AddComponent<CustomizationOptimizedScrollView>(
        grid, [crystal](engine::RectTransform& content) -> engine::GameObject& {
            return CardCell(content, crystal);
        });
    return grid;
}

// The hint shown to a first reader on the hair tab; a tap hides it.
engine::GameObject& OnboardingHint(engine::GameObject& editor) {
    // Starts 220 units below the editor's top, just under the colour row that ends at 210, and
    // reaches down to 360. It therefore lies over the first row of cards and has to be created
    // after the grid to be drawn on top.
    engine::RectTransform& hint = W::Place(editor, "OnboardingPanel", {0.5f, 1.0f}, {0.5f, 1.0f},
                                           {0.5f, 1.0f}, {0.0f, -TabRowHeight - 110.0f}, {900.0f, 140.0f});
    W::Box(hint.gameObject(), BadgeColor).SetRaycastTarget(true);
    engine::RectTransform& inner = W::Fill(hint.gameObject(), "Padding");
    inner.SetOffsetMin({30.0f, 10.0f});
    inner.SetOffsetMax({-30.0f, -10.0f});
    Caption(inner.gameObject(), "Text", W::Tr("Нажимай на стрелки, чтобы сменить цвет волос"), 34.0f,
            W::Title, FontStyle::Regular, HorizontalAlignment::Center);
    // Holds a reference that is checked at tap time instead of a plain pointer to the panel.
    W::Clickable(hint.gameObject(), [panel = engine::Ref<engine::GameObject>(hint.gameObject())] {
        if (engine::GameObject* object = panel.Get()) {
            object->SetActive(false);
        }
    });
    hint.gameObject().SetActive(false);
    return hint.gameObject();
}

// Assembles the editor from its parts. The order is bound by the fields: the grid comes before the
// colour indicator, which points to it, and the view comes last because it takes the references to
// everything else.
EditorParts BuildEditor(engine::GameObject& root, const std::shared_ptr<engine::Sprite>& crystal) {
    engine::RectTransform& page = W::Place(root, CustomizationTemplates::EditorPageName, {0.0f, 0.0f},
                                           {1.0f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, EditorHeight});
    engine::GameObject& editor = page.gameObject();
    // Taking input on the panel itself stops taps between the controls from falling through to
    // whatever lies behind the editor.
    W::Box(editor, PanelColor).SetRaycastTarget(true);
    // Empty until the view exists at the end of this function; the controls below receive copies
    // of this pointer and share the one reference in it.
    const auto view = std::make_shared<engine::Ref<CustomizationViewUI>>();

    // The drag hint bobs on a holder at the top edge.
    engine::GameObject& hintPlace = W::Place(editor, "DragHolderPlace", {0.5f, 1.0f}, {0.5f, 1.0f},
                                             {0.5f, 1.0f}, {0.0f, -6.0f}, {120.0f, 14.0f})
                                        .gameObject();
    engine::GameObject& dragHint = W::Fill(hintPlace, "DragHolder").gameObject();
    W::Pill(dragHint, DividerColor);
    dragHint.AddComponent<DragHolderAnimation>();

    CustomizationViewUI::Fields fields;
    AddTabs(editor, view, fields);
    engine::VirtualList& grid = AddCardGrid(editor, crystal, fields);
    HairColorViewIndicator::Fields colorFields;
    // The row comes back without its indicator, so the hint and the grid can still be added to
    // colorFields before the struct is moved away.
    engine::GameObject& colorRow = HairColorRow(editor, view, colorFields);
    colorFields.onboardingPanel = &OnboardingHint(editor);
    colorFields.customizationScrollView = &grid;
    HairColorViewIndicator& indicator = colorRow.AddComponent<HairColorViewIndicator>(std::move(colorFields));
    fields.hairColorIndicator = &indicator;

    engine::RectTransform& play = W::Place(editor, "PlayButton", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f},
                                           {0.0f, 40.0f}, {520.0f, 120.0f});
    W::Pill(play.gameObject(), W::Accent).SetRaycastTarget(true);
    Caption(play.gameObject(), "Label", W::Tr("Готово"), 44.0f, W::Title, FontStyle::Bold,
            HorizontalAlignment::Center);
    // The button is made separately because CustomizationPlayButton takes it in its constructor,
    // and the scene gets it as playButtonControl as well.
    engine::Button& playControl = play.gameObject().AddComponent<engine::Button>();
    CustomizationPlayButton& playButton =
        play.gameObject().AddComponent<CustomizationPlayButton>(playControl);
    fields.playButton = &playButton;

    SwipeHandler::Fields swipe;
    swipe.swipeActionType = SwipeHandler::SwipeActionType::Costumization;
    // Swipes use the same late lookup as the taps, since this handler is also added before the
    // view.
    swipe.customizationViewUI = [view](bool next) {
        if (CustomizationViewUI* target = view->Get()) {
            target->SwipeCostumization(next);
        }
    };
    editor.AddComponent<SwipeHandler>(std::move(swipe));

    // Moves the fields away, so any new field has to be filled above this line. Right after it the
    // handle is set, and from then on the controls reach the view.
    CustomizationViewUI& viewUI = editor.AddComponent<CustomizationViewUI>(std::move(fields));
    *view = &viewUI;
    editor.SetActive(false);
    // The values follow the order of the members in EditorParts; a member added there needs its
    // value at the same place here.
    return {&viewUI, &indicator, &playButton, &playControl};
}

// One shop line: the portrait, the category, the price and the buy button, or the bought label once bought.
CustomizationShopCard& ShopLine(engine::GameObject& place, const std::shared_ptr<engine::Sprite>& crystal) {
    engine::RectTransform& rect = engine::RectTransform::Create("ShopCard", place);
    rect.SetSizeDelta(LineSize);
    W::Size(rect.gameObject(), LineSize.x, LineSize.y);
    engine::GameObject& line = rect.gameObject();
    CustomizationShopCard::Fields fields;
    fields.groupUpdater = &line.AddComponent<LayoutGroopUpdater>();
    engine::GameObject& portrait =
        W::Place(line, "Portrait", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {20.0f, 0.0f}, {210.0f, 280.0f})
            .gameObject();
    // The 210 by 280 portrait is a 300 by 400 grid card at 0.7 in both directions, hence the
    // scale. Changing one of these sizes means changing the other, or the figure no longer fits.
    fields.customizationCard = &Portrait(portrait, crystal, false, 0.7f);
    // Begins 30 units after the portrait's right edge at 230. A width of 560 less than the 960
    // unit line gives 400, so the text ends at 660, before the buy button that begins at 690.
    engine::RectTransform& category = W::Place(line, "Category", {0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.5f},
                                               {260.0f, 50.0f}, {-560.0f, 80.0f});
    fields.categoryText = &W::Label(category.gameObject(), "", 44.0f, TextColor, FontStyle::Bold);
    engine::RectTransform& icon = W::Place(line, "CrystalImage", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f},
                                           {260.0f, -40.0f}, {56.0f, 56.0f});
    engine::Image& iconImage = icon.gameObject().AddComponent<engine::Image>();
    iconImage.SetSprite(crystal);
    iconImage.SetPreserveAspect(true);
    iconImage.SetRaycastTarget(false);
    fields.crystalImage = &icon.gameObject();
    engine::RectTransform& price = W::Place(line, "CrystalText", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f},
                                            {330.0f, -40.0f}, {200.0f, 60.0f});
    fields.crystalText = &W::Label(price.gameObject(), "", 42.0f, TextColor, FontStyle::Bold);
    // Made with an empty handler because the real one calls the card, and the card cannot exist
    // until its fields, this button among them, are complete.
    engine::Button& buy =
        W::TextButton(line, "BuyButton", W::Tr("Купить"), {240.0f, 100.0f}, W::Accent, BoundBelow);
    engine::RectTransform& buyRect = engine::RectTransform::Of(buy.gameObject());
    buyRect.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    buyRect.SetPivot({1.0f, 0.5f});
    buyRect.SetAnchoredPosition({-30.0f, 0.0f});
    fields.buyButton = &buy.gameObject();
    // Takes exactly the same rectangle as the buy button, so the two are meant to be shown in
    // turn; the label is hidden at first.
    engine::RectTransform& bought = W::Place(line, "BoughtText", {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f},
                                             {-30.0f, 0.0f}, {240.0f, 100.0f});
    W::Label(bought.gameObject(), W::Tr("Куплено"), 40.0f, MutedColor, FontStyle::Bold,
             HorizontalAlignment::Center);
    fields.boughtTextUpdater = &bought.gameObject().AddComponent<LayoutGroopUpdater>();
    bought.gameObject().SetActive(false);
    fields.boughtText = &bought.gameObject();
    CustomizationShopCard& card = line.AddComponent<CustomizationShopCard>(std::move(fields));
    // The card exists now, so the purchase can be attached to the button made above.
    buy.onClick().Subscribe(W::Calling(card, [](CustomizationShopCard& target) { target.BuyShopItem(); }));
    return card;
}

engine::GameObject& Divider(engine::GameObject& place) {
    engine::RectTransform& rect = engine::RectTransform::Create("Divider", place);
    // At 880 units the rule is 40 shorter than a shop line at either end when centred under it.
    rect.SetSizeDelta({LineSize.x - 80.0f, 3.0f});
    W::Box(rect.gameObject(), DividerColor, false);
    return rect.gameObject();
}

// The crystal balance at the top right of the shop, in a frame whose shadow the shop switches.
RoundedRect& BalanceFrame(engine::GameObject& page, const std::shared_ptr<engine::Sprite>& crystal) {
    engine::RectTransform& rect = W::Place(page, "Balance", {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f},
                                           {-40.0f, -60.0f}, {240.0f, 90.0f});
    RoundedRect& frame = rect.gameObject().AddComponent<RoundedRect>();
    frame.SetEnableBorder(false);
    // Half of the 90 unit height, which gives the frame fully round ends.
    frame.SetRoundedValue(45.0f);
    frame.SetColor(BadgeColor);
    frame.SetRaycastTarget(false);
    engine::Image& icon = Layer(rect.gameObject(), "Icon", {56.0f, 56.0f});
    icon.SetSprite(crystal);
    icon.rectTransform().SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    icon.rectTransform().SetAnchoredPosition({48.0f, 0.0f});
    engine::RectTransform& value = W::Fill(rect.gameObject(), "Value");
    // The icon is 56 wide and centred at 48, so it ends at 76, and the number starts 10 units
    // after it.
    value.SetOffsetMin({86.0f, 0.0f});
    value.SetOffsetMax({-20.0f, 0.0f});
    W::Label(value.gameObject(), "0", 40.0f, W::Title, FontStyle::Bold, HorizontalAlignment::Center)
        .SetWrapping(false);
    value.gameObject().AddComponent<Statistics>(Statistics::Fields{"crystal", 99999, {}});
    return frame;
}

engine::GameObject& LoadingShade(engine::GameObject& page) {
    engine::GameObject& shade = W::Fill(page, "LoadingPanel").gameObject();
    shade.AddComponent<engine::Image>().SetColor(ShadeColor);
    Caption(shade, "Text", W::Tr("Покупка…"), 48.0f, W::Title, FontStyle::Bold, HorizontalAlignment::Center);
    // Hidden until a purchase needs it; the shop view gets the object as its loadingPanel.
    shade.SetActive(false);
    return shade;
}

struct ShopParts {
    engine::Ref<CustomizationShopView> shopView;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::GameObject> buyCrystalPopUp;
};

// Needs the finished editor and confirmation pages, because the shop view keeps references to both
// and the back button reopens the editor. The crystal pop-up is built here too, but under the root
// beside the page.
ShopParts BuildShop(engine::GameObject& root, engine::GameObject& editor, engine::GameObject& confirmation,
                    const std::shared_ptr<engine::Sprite>& crystal) {
    engine::GameObject& page = W::Fill(root, CustomizationTemplates::ShopPageName).gameObject();
    W::Box(page, PanelColor, false).SetRaycastTarget(true);
    engine::RectTransform& title =
        W::Place(page, "Title", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -170.0f}, {-80.0f, 90.0f});
    W::Label(title.gameObject(), W::Tr("Твои покупки"), 56.0f, TextColor, FontStyle::Bold,
             HorizontalAlignment::Center);
    engine::Button& back = W::TextButton(page, "BackButton", "<", {110.0f, 90.0f}, W::Accent, BoundBelow);
    engine::RectTransform& backRect = engine::RectTransform::Of(back.gameObject());
    backRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    backRect.SetPivot({0.0f, 1.0f});
    backRect.SetAnchoredPosition({40.0f, -60.0f});

    CustomizationShopView::Fields fields;
    fields.customizationPanel = &editor;
    fields.shoppingPanel = &page;
    fields.confirmationPanel = &confirmation;
    fields.balanceRect = &BalanceFrame(page, crystal);
    // The title occupies 170 to 260 units below the top, so the list begins at 290 with 30 units
    // between them.
    engine::RectTransform& area =
        W::Place(page, "Lines", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -290.0f}, {-60.0f, -520.0f});
    engine::Ref<engine::ScrollRect> scroll;
    engine::GameObject& lines = W::VerticalScroll(area.gameObject(), scroll);
    auto& column = lines.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(24.0f);
    column.SetPadding({0.0f, 0.0f, 10.0f, 10.0f});
    column.SetChildAlignment(engine::Alignment::UpperCenter);
    column.SetChildControlSize(false, false);
    column.SetChildForceExpand(false, false);
    fields.shopCardPlace = &lines;
    // Lines are made on demand rather than here, so the factory carries its own share of the
    // crystal sprite.
    fields.shopCardPrefab = [crystal](engine::GameObject& place) -> CustomizationShopCard& {
        return ShopLine(place, crystal);
    };
    fields.dividerPrefab = Divider;

    engine::Text* continueLabel = nullptr;
    engine::Button& next =
        W::TextButton(page, "ContinueButton", W::Tr("Продолжить"), {620.0f, 130.0f}, W::Accent, BoundBelow);
    engine::RectTransform& nextRect = engine::RectTransform::Of(next.gameObject());
    nextRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    nextRect.SetPivot({0.5f, 0.0f});
    nextRect.SetAnchoredPosition({0.0f, 110.0f});
    // Relies on the text button naming its text child "Label"; the result is used without a check,
    // so a renamed child would break this line.
    continueLabel = next.gameObject().Find("Label")->GetComponent<engine::Text>();
    fields.continueButton = &next;
    fields.continueText = continueLabel;
    // Created after the page's other children so that it is drawn over them, the continue button
    // included.
    fields.loadingPanel = &LoadingShade(page);

    // A child of the root, not of the shop page, so Build can raise it above the other pages and
    // hiding the shop does not hide it.
    engine::GameObject& popUp =
        MessagePopUp::Build(root, "BuyCrystalPopUp", 620.0f, W::Tr("Недостаточно кристаллов"),
                            W::Tr("Пополни баланс, чтобы купить эту вещь"), crystal);
    engine::Button& close = MessagePopUp::AddCloseButton(popUp, W::Tr("OK"));
    fields.buyCrystalPopUp = &popUp;

    CustomizationShopView& shop = page.AddComponent<CustomizationShopView>(std::move(fields));
    // Subscribed here because the handler needs the shop view, which could be made only after the
    // pop-up was in its fields.
    close.onClick().Subscribe(W::Calling(shop, [](CustomizationShopView& target) { target.CrystalBuyClosed(); }));
    // The page changes the buttons make on their own; the controller's operations are bound by the scene.
    ShowOnClick(back, page, false);
    ShowOnClick(back, editor, true);
    // Continue just hides the shop and opens no page by itself, unlike back, which brings the
    // editor up again.
    ShowOnClick(next, page, false);
    page.SetActive(false);
    return {&shop, &back, &next, &popUp};
}

} // namespace

// Builds all the pages under one filling root and hands back references to them. The crystal
// sprite is shared by the price badges, the shop lines, the balance and the pop-up.
CustomizationTemplates::Pages CustomizationTemplates::Build(engine::GameObject& parent,
                                                            const std::shared_ptr<engine::Sprite>& crystal) {
    engine::GameObject& root = W::Fill(parent, "Customization").gameObject();
    EditorParts editor = BuildEditor(root, crystal);

    engine::GameObject& confirmation =
        MessagePopUp::Build(root, ConfirmationPageName, 780.0f, W::Tr("Сохранить образ?"),
                            W::Tr("Ты сможешь изменить его позже"), nullptr);
    engine::Button& decline = MessagePopUp::AddButton(confirmation, "DeclineButton", W::Tr("Нет"),
                                                      MessagePopUp::ButtonBottom, false);
    // Placed one button step above the decline button, which stands at the bottom position.
    engine::Button& confirm =
        MessagePopUp::AddButton(confirmation, "ConfirmButton", W::Tr("Да"),
                                MessagePopUp::ButtonBottom + MessagePopUp::ButtonStep, true);
    engine::GameObject& editorPage = editor.viewUI->gameObject();
    ShowOnClick(confirm, confirmation, false);
    ShowOnClick(decline, confirmation, false);
    // Declining returns the reader to the editor, while confirming only closes the confirmation
    // and leaves the next page to whoever subscribes to confirmButton.
    ShowOnClick(decline, editorPage, true);

    ShopParts shop = BuildShop(root, editorPage, confirmation, crystal);
    // The confirmation page and the pop-up stand over the shop.
    confirmation.SetAsLastSibling();
    // Raised after the confirmation, so the pop-up ends up on top of it as well; swapping the two
    // calls would reverse that.
    shop.buyCrystalPopUp->SetAsLastSibling();

    Pages pages;
    pages.customizationPanel = &editorPage;
    pages.shoppingPanel = &shop.shopView->gameObject();
    pages.confirmationPanel = &confirmation;
    pages.viewUI = editor.viewUI;
    pages.shopView = shop.shopView;
    pages.hairColorIndicator = editor.hairColors;
    pages.playButton = editor.playButton;
    pages.playButtonControl = editor.playButtonControl;
    // The buttons are handed out with their page switching already attached, so operations
    // subscribed to them later run in addition to it.
    pages.shopBackButton = shop.backButton;
    pages.continueButton = shop.continueButton;
    pages.confirmButton = &confirm;
    pages.declineButton = &decline;
    pages.buyCrystalPopUp = shop.buyCrystalPopUp;
    return pages;
}

} // namespace varmo
