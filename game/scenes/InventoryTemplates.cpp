/*
 * Builds the inventory screen in code: a header with four tabs and a close button, one hidden page
 * per tab, two detail panels laid over everything, and the button that opens the screen. Build
 * creates the object tree first and collects references in each view's Fields struct, then moves
 * that struct into the behaviour as it is added, so a reference has to be stored before that step.
 * Cards are not made here; the page views receive factory functions that create one under a given
 * place. Taps go through checked handles, so a button whose target is gone does nothing.
 */
#include "game/scenes/InventoryTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/content/SpriteLibrary.h"
#include "game/home/ContentImage.h"
#include "game/home/HomeShapes.h"
#include "game/home/StatCard.h"
#include "game/scenes/HomeTemplates.h"
#include "game/scenes/HomeWidgets.h"
#include "game/story/inventory/AdditionalEntryPrefab.h"
#include "game/story/inventory/InventoryFullPanel.h"
#include "game/story/inventory/InventoryItemPanelView.h"
#include "game/story/inventory/InventoryViewUI.h"
#include "game/story/inventory/ItemInfoCard.h"
#include "game/story/inventory/KnowledgeInfoCard.h"
#include "game/story/inventory/KnowledgePanelView.h"
#include "game/story/inventory/RelationFullPanel.h"
#include "game/story/inventory/RelationInfoCard.h"
#include "game/story/inventory/RelationPanelView.h"
#include "game/story/inventory/StatInfoCard.h"
#include "game/story/inventory/StatPanelView.h"
#include "game/story/popup/PopUpLayout.h"
#include "game/ui/Palette.h"
#include "game/ui/RoundedRect.h"

#include <array>
#include <string>
#include <utility>

namespace varmo {
namespace {

using W = HomeWidgets;
using engine::FontStyle;
using engine::HorizontalAlignment;
using engine::VerticalAlignment;

// Used twice, as the height of the header and as the strip cut from the top of the page area, so
// that pages begin exactly where the header ends.
constexpr float HeaderHeight = 230.0f;
// Width of a list card and of a section title. With the 40 padding on both sides a list needs 980
// + 80 = 1060, close to the 1070 of the item grid.
constexpr float ListWidth = 980.0f;
// The order is the category number: a tab's index here is what ChangeCategory receives, and it has
// to match the order of the pages stored in _inventoryPanels. The names also serve as visible
// labels and as the start of the tab objects' names.
constexpr std::array<const char*, InventoryViewUI::TabCount> TabNames{"Items", "Knowledge", "Stats",
                                                                      "Relations"};

// A behaviour's public operation bound to a button on its object, through a checked handle.
template <class Target, class Operation>
void Bind(engine::GameObject& button, Target& target, Operation operation) {
    // The closure keeps a copy of this handle rather than the reference, because the tap comes
    // long after this function has returned and the target may have been destroyed by then. The
    // operation is a member function that takes no arguments.
    const engine::Ref<Target> handle(target);
    W::Clickable(button, [handle, operation] {
        if (Target* found = handle.Get()) {
            (found->*operation)();
        }
    });
}

// Makes an empty, wrapping text for a list card; the card's behaviour gets the reference and
// supplies the words. With wrapping on, a long text takes more lines within the card's inner
// width, and the card's column grows with it.
engine::Text& Caption(engine::GameObject& parent, const char* name, float size, engine::Color color,
                      FontStyle style, HorizontalAlignment alignment = HorizontalAlignment::Left) {
    engine::GameObject& object = engine::RectTransform::Create(name, parent).gameObject();
    engine::Text& label = W::Label(object, "", size, color, style, alignment, VerticalAlignment::Top);
    label.SetWrapping(true);
    return label;
}

// The picture ignores taps so that it does not take them from the card beneath, whose own object
// carries the click handler. No sprite is set here.
engine::Image& Picture(engine::GameObject& object) {
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

// A column that stacks its children top to bottom and takes the height they need.
void Column(engine::GameObject& object, float spacing, float padding = 0.0f) {
    auto& column = object.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(spacing);
    column.SetPadding({padding, padding, padding, padding});
    column.SetChildAlignment(engine::Alignment::UpperCenter);
    // The column sets its children's width and height from what they ask for, and since nothing is
    // force-expanded, spare room is not shared out among them.
    column.SetChildControlSize(true, true);
    column.SetChildForceExpand(false, false);
}

// Returned hidden; the page view that receives it in its Fields decides when to show it. It
// stretches across the page with 60 free on both sides (the -120 split in two) and is centred
// vertically.
engine::GameObject& EmptyPanel(engine::GameObject& page, const char* text) {
    engine::RectTransform& rect =
        W::Place(page, "EmptyPanel", {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {}, {-120.0f, 200.0f});
    W::Label(rect.gameObject(), text, 44.0f, W::Secondary, FontStyle::Italic, HorizontalAlignment::Center)
        .SetWrapping(true);
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

// The placeholder shown in place of a text the reader has not learnt yet.
engine::GameObject& Unlearnt(engine::GameObject& column) {
    engine::GameObject& block = PopUpLayout::Block(column, "FalseDescription", {ListWidth - 220.0f, 90.0f});
    W::Box(block, engine::Color(0.88f, 0.84f, 0.94f, 1.0f));
    W::Label(W::Fill(block, "Text").gameObject(), "? ? ?", 40.0f, PopUpLayout::MutedTextColor,
             FontStyle::Bold, HorizontalAlignment::Center);
    return block;
}

// Factory given to the full panel for its extra entries. The real description and the placeholder
// are both built and both handed over, so choosing between them is left to the behaviour.
AdditionalEntryPrefab& AdditionalEntryCard(engine::GameObject& place) {
    engine::GameObject& row = engine::RectTransform::Create("AdditionalEntry", place).gameObject();
    Column(row, 12.0f);
    AdditionalEntryPrefab::Fields fields;
    fields._header = PopUpLayout::Label(row, "Header", 40.0f, FontStyle::Bold);
    fields._description = PopUpLayout::Label(row, "Description", 34.0f, FontStyle::Regular);
    fields._falseDescription = Unlearnt(row);
    return row.AddComponent<AdditionalEntryPrefab>(std::move(fields));
}

// A detail panel: a shade with a scrolling light card; the card's column is returned through column.
engine::GameObject& DetailShade(engine::GameObject& parent, const char* name, engine::GameObject*& column,
                                engine::Ref<engine::ScrollRect>& scroll) {
    engine::GameObject& shade = PopUpLayout::Shade(parent, name);
    // The negative size shrinks the stretched area: 40 free at the left and right, 120 at the top
    // and bottom, where the shade stays visible.
    engine::RectTransform& area =
        W::Place(shade, "Scroll", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {-80.0f, -240.0f});
    engine::GameObject& content = W::VerticalScroll(area.gameObject(), scroll);
    W::Box(content, Palette::Panel);
    Column(content, 26.0f, 56.0f);
    // Callers add their rows to this column but put the panel behaviour on the returned shade, so
    // the behaviour sits on the object that holds the whole panel.
    column = &content;
    return shade;
}

InventoryFullPanel& BuildFullPanel(engine::GameObject& parent) {
    engine::GameObject* column = nullptr;
    // Needed just to satisfy DetailShade; this panel does not keep its scroll view, whereas the
    // relation panel stores the same output in its Fields.
    engine::Ref<engine::ScrollRect> scroll;
    engine::GameObject& shade = DetailShade(parent, "InventoryFullPanel", column, scroll);
    InventoryFullPanel::Fields fields;
    fields._illustration = PopUpLayout::Picture(*column, "Illustration", 420.0f);
    fields._header = PopUpLayout::Label(*column, "Header", 54.0f, FontStyle::Bold);
    fields._label =
        PopUpLayout::Label(*column, "Label", 36.0f, FontStyle::Italic, PopUpLayout::MutedTextColor);
    fields._description = PopUpLayout::Label(*column, "Description", 36.0f, FontStyle::Regular);
    fields._falseDescription = Unlearnt(*column);
    engine::GameObject& entries = engine::RectTransform::Create("Entries", *column).gameObject();
    Column(entries, 24.0f);
    fields._entryPlace = entries;
    // A function, not a finished object: entries are created on demand under _entryPlace, whose
    // column stacks them.
    fields._entryPrefab = &AdditionalEntryCard;
    // MainButton fills this pointer with the button's text, so it may be used only after that
    // call.
    engine::Text* caption = nullptr;
    engine::Button& close = PopUpLayout::MainButton(*column, "CloseButton", caption, {360.0f, 110.0f});
    caption->SetText("OK");
    InventoryFullPanel& panel = shade.AddComponent<InventoryFullPanel>(std::move(fields));
    // Subscribed last because the handler needs the panel behaviour, which does not exist until
    // the Fields are complete and moved into it.
    close.onClick().Subscribe(HomeWidgets::Calling(panel, [](InventoryFullPanel& full) { full.Close(); }));
    return panel;
}

RelationFullPanel& BuildRelationPanel(engine::GameObject& parent) {
    engine::GameObject* column = nullptr;
    RelationFullPanel::Fields fields;
    // The scroll handle is written straight into the Fields, which must therefore be declared
    // before this call and moved away after it.
    engine::GameObject& shade = DetailShade(parent, "RelationFullPanel", column, fields._scroll);
    fields._npcSprite = PopUpLayout::Picture(*column, "NpcSprite", 520.0f);
    fields._npcName = PopUpLayout::Label(*column, "NpcName", 54.0f, FontStyle::Bold);
    engine::GameObject& valueRow = PopUpLayout::Block(*column, "Value", {300.0f, 80.0f});
    fields._statIcon =
        Picture(W::Place(valueRow, "StatIcon", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {}, {70.0f, 70.0f})
                    .gameObject());
    // The number fills what the icon leaves of the 300 wide row: 300 - 80 = 220 wide, with its
    // centre moved right by 40, so it runs from 80 to 300 while the icon takes 0 to 70.
    engine::GameObject& number = W::Place(valueRow, "NpcValue", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f},
                                          {40.0f, 0.0f}, {-80.0f, 0.0f})
                                     .gameObject();
    fields._npcValue =
        W::Label(number, "", 48.0f, PopUpLayout::TextColor, FontStyle::Bold, HorizontalAlignment::Center);
    fields._npcInfo =
        PopUpLayout::Label(*column, "NpcInfo", 38.0f, FontStyle::Italic, PopUpLayout::MutedTextColor);
    fields._npcDescription = PopUpLayout::Label(*column, "NpcDescription", 36.0f, FontStyle::Regular);
    engine::Text* caption = nullptr;
    engine::Button& close = PopUpLayout::MainButton(*column, "CloseButton", caption, {360.0f, 110.0f});
    caption->SetText("OK");
    RelationFullPanel& panel = shade.AddComponent<RelationFullPanel>(std::move(fields));
    close.onClick().Subscribe(HomeWidgets::Calling(panel, [](RelationFullPanel& full) { full.Close(); }));
    return panel;
}

// A card of a list page: a raised rounded row of the list's width that grows with the texts it stacks
// inside the padding; pictures are pinned over it (Pinned).
engine::GameObject& ListCard(engine::GameObject& place, const char* name, float minimumHeight,
                             engine::Padding padding) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, place);
    engine::LayoutElement& size = W::Size(rect.gameObject(), ListWidth, -1.0f);
    // Pinned pictures do not count in the layout, so a card with little text would otherwise
    // shrink below them. The minimum prevents that: a knowledge card of at least 210 leaves 25
    // above and below its 160 high icon.
    size.SetMinimumSize(ListWidth, minimumHeight);
    W::Box(rect.gameObject(), W::CardRaised);
    auto& column = rect.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column.SetPadding(padding);
    column.SetSpacing(10.0f);
    column.SetChildAlignment(engine::Alignment::UpperLeft);
    column.SetChildControlSize(true, true);
    column.SetChildForceExpand(true, false);
    return rect.gameObject();
}

// An object placed by hand over a laid-out card.
engine::GameObject& Pinned(engine::GameObject& card, const char* name, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size) {
    // The anchor is also passed as the pivot, so the position is measured from the same edge of
    // both card and object. An anchor of {1, 0.5} with x = -30 puts the object's right edge 30
    // inside the card's right edge.
    engine::GameObject& object = W::Place(card, name, anchor, anchor, anchor, position, size).gameObject();
    // Without this the card's vertical layout would stack the object among the texts and override
    // the position just given.
    object.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    return object;
}

// Unlike the list cards this one sets no size of its own, because the item page's grid gives it a
// cell of 310 by 340. The picture is raised by 10 from the centre, and the quantity overlaps the
// lower right corner.
ItemInfoCard& ItemCard(engine::GameObject& place) {
    engine::RectTransform& rect = engine::RectTransform::Create("ItemInfoCard", place);
    W::Box(rect.gameObject(), W::CardRaised);
    ItemInfoCard::Fields fields;
    fields._illustration = Picture(W::Place(rect.gameObject(), "Illustration", {0.5f, 0.5f}, {0.5f, 0.5f},
                                            {0.5f, 0.5f}, {0.0f, 10.0f}, {250.0f, 250.0f})
                                       .gameObject());
    engine::GameObject& count = W::Place(rect.gameObject(), "Quantity", {1.0f, 0.0f}, {1.0f, 0.0f},
                                         {1.0f, 0.0f}, {-18.0f, 12.0f}, {140.0f, 64.0f})
                                    .gameObject();
    fields._quantity = W::Label(count, "", 44.0f, W::Gold, FontStyle::Bold, HorizontalAlignment::Right);
    ItemInfoCard& card = rect.gameObject().AddComponent<ItemInfoCard>(std::move(fields));
    Bind(rect.gameObject(), card, &ItemInfoCard::OnClick);
    return card;
}

KnowledgeInfoCard& KnowledgeCard(engine::GameObject& place) {
    // The left padding keeps the texts clear of the icon, which ends at 30 + 160 = 190, so they
    // start 30 after it. Changing the icon's size or place means changing this padding too.
    engine::GameObject& card = ListCard(place, "KnowledgeInfoCard", 210.0f, {220.0f, 30.0f, 26.0f, 26.0f});
    KnowledgeInfoCard::Fields fields;
    fields._illustration = Picture(Pinned(card, "Icon", {0.0f, 0.5f}, {30.0f, 0.0f}, {160.0f, 160.0f}));
    fields._header = Caption(card, "Header", 42.0f, W::Title, FontStyle::Bold);
    fields._description = Caption(card, "Description", 32.0f, W::Secondary, FontStyle::Regular);
    KnowledgeInfoCard& behaviour = card.AddComponent<KnowledgeInfoCard>(std::move(fields));
    Bind(card, behaviour, &KnowledgeInfoCard::OnClick);
    return behaviour;
}

StatInfoCard& StatInfo(engine::GameObject& place) {
    // The paddings reserve room for the pinned parts: on the left the hero ends at 250 and the
    // icon at 270 + 72 = 342, so text starts at 360; on the right the value takes 30 + 150 = 180.
    // That leaves 980 - 360 - 180 = 440 for text. This card gets no click handler.
    engine::GameObject& card = ListCard(place, "StatInfoCard", 320.0f, {360.0f, 180.0f, 32.0f, 30.0f});
    StatInfoCard::Fields fields;
    engine::GameObject& hero = Pinned(card, "Hero", {0.0f, 0.5f}, {20.0f, 0.0f}, {230.0f, 290.0f});
    engine::GameObject& icon = Pinned(card, "Icon", {0.0f, 1.0f}, {270.0f, -30.0f}, {72.0f, 72.0f});
    // The book's pictures load through the program's sprite library; without one the card shows none.
    if (SpriteLibrary* sprites = SpriteLibrary::Current()) {
        // Both picture fields stay unset when there is no library, although the hero and icon
        // objects exist and keep their places.
        fields._statHero = W::Picture(hero, *sprites);
        fields._statHero->SetPreserveAspect(true);
        fields._statIcon = W::Picture(icon, *sprites);
        fields._statIcon->SetPreserveAspect(true);
    }
    fields._statValue = W::Label(Pinned(card, "Value", {1.0f, 1.0f}, {-30.0f, -28.0f}, {150.0f, 72.0f}), "",
                                 52.0f, W::Gold, FontStyle::Bold, HorizontalAlignment::Right);
    fields._statName = Caption(card, "Name", 44.0f, W::Title, FontStyle::Bold);
    engine::GameObject& description = engine::RectTransform::Create("Description", card).gameObject();
    engine::Text& text = W::Label(description, "", 32.0f, W::Secondary, FontStyle::Regular,
                                  HorizontalAlignment::Left, VerticalAlignment::Top);
    text.SetWrapping(true);
    fields._statDescription = text;
    return card.AddComponent<StatInfoCard>(std::move(fields));
}

RelationInfoCard& RelationCard(engine::GameObject& place, const InventoryTemplates::Art& art) {
    // The right padding of 300 covers the value, which reaches 140 in from the edge, and the stat
    // icon, which spans 150 to 220. The name gets 980 - 200 - 300 = 480.
    engine::GameObject& card = ListCard(place, "RelationInfoCard", 190.0f, {200.0f, 300.0f, 40.0f, 40.0f});
    RelationInfoCard::Fields fields;
    fields._npcSpriteIcon = Picture(Pinned(card, "NpcIcon", {0.0f, 0.5f}, {24.0f, 0.0f}, {150.0f, 150.0f}));
    fields._npcName = Caption(card, "NpcName", 44.0f, W::Title, FontStyle::Bold);
    fields._statIcon = Picture(Pinned(card, "StatIcon", {1.0f, 0.5f}, {-150.0f, 0.0f}, {70.0f, 70.0f}));
    fields._npcValue = W::Label(Pinned(card, "NpcValue", {1.0f, 0.5f}, {-30.0f, 0.0f}, {110.0f, 80.0f}), "",
                                52.0f, W::Gold, FontStyle::Bold, HorizontalAlignment::Right);
    // Friends and loves share this one factory, so a card receives both icons whichever list it is
    // made for.
    fields._friendIcon = art.friendship;
    fields._loveIcon = art.love;
    RelationInfoCard& behaviour = card.AddComponent<RelationInfoCard>(std::move(fields));
    Bind(card, behaviour, &RelationInfoCard::OnClick);
    return behaviour;
}

// A page: an object filling the page area, hidden until its tab opens it.
engine::GameObject& Page(engine::GameObject& pages, const char* name) {
    engine::GameObject& page = W::Fill(pages, name).gameObject();
    page.SetActive(false);
    return page;
}

// A scroll view over the whole page; returns its content object, which the caller lays out.
engine::GameObject& PageScroll(engine::GameObject& page) {
    // The handle is dropped on return; the scroll view itself lives on in the page's objects.
    engine::Ref<engine::ScrollRect> scroll;
    return W::VerticalScroll(W::Fill(page, "Scroll").gameObject(), scroll);
}

engine::GameObject& ListScroll(engine::GameObject& page) {
    engine::GameObject& content = PageScroll(page);
    Column(content, 28.0f, 40.0f);
    return content;
}

// Runs an operation of the screen's InventoryViewUI, found on the screen object when the button is tapped.
template <class Operation>
void BindToScreen(engine::GameObject& button, engine::GameObject& screen, Operation operation) {
    // The handle is to the screen object, not to its view, because the tabs and the close button
    // are wired before InventoryViewUI is added at the very end of Build. Looking the component up
    // at tap time makes that order work.
    const engine::Ref<engine::GameObject> handle(screen);
    W::Clickable(button, [handle, operation] {
        if (InventoryViewUI* view = handle ? handle->GetComponent<InventoryViewUI>() : nullptr) {
            operation(*view);
        }
    });
}

engine::GameObject& SectionTitle(engine::GameObject& column, const char* name, const char* text) {
    engine::GameObject& block = PopUpLayout::Block(column, name, {ListWidth, 70.0f});
    W::Label(block, text, 44.0f, W::Title, FontStyle::Bold);
    return block;
}

} // namespace

// Returns the view with its screen still hidden. The opening button goes under a separate parent,
// so it stays visible while the screen is not. The steps depend on each other: detail panels
// before the pages that refer to them, pages before the view's Fields, and the view last.
InventoryViewUI& InventoryTemplates::Build(engine::GameObject& screenParent, engine::GameObject& buttonParent,
                                           Art art) {
    engine::GameObject& screen = W::Fill(screenParent, "InventoryScreen").gameObject();
    W::Box(screen, W::Background, false);

    InventoryViewUI::Fields fields;
    engine::GameObject& pages = W::Fill(screen, "Pages").gameObject();
    engine::RectTransform::Of(pages).SetOffsetMax({0.0f, -HeaderHeight});
    // Built now for the pages to refer to, drawn over the header once it exists.
    InventoryFullPanel& fullPanel = BuildFullPanel(screen);
    // Both detail panels are children of the screen rather than of a page, so they can cover the
    // header as well, and hiding a page does not hide them.
    RelationFullPanel& relationPanel = BuildRelationPanel(screen);

    engine::GameObject& items = Page(pages, "ItemsPage");
    engine::GameObject& grid = PageScroll(items);
    auto& cells = grid.AddComponent<engine::GridLayoutGroup>();
    cells.SetCellSize({310.0f, 340.0f});
    cells.SetSpacing({30.0f, 30.0f});
    cells.SetPadding({40.0f, 40.0f, 40.0f, 40.0f});
    cells.SetChildAlignment(engine::Alignment::UpperLeft);
    // Three columns need 3 * 310 + 2 * 30 + 2 * 40 = 1070 in width; a larger cell or spacing has
    // to be checked against that sum.
    cells.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 3);
    items.AddComponent<InventoryItemPanelView>(InventoryItemPanelView::Fields{
        grid, &ItemCard, fullPanel, EmptyPanel(items, "You carry nothing yet.")});

    engine::GameObject& knowledge = Page(pages, "KnowledgePage");
    // Braced initialisers are evaluated left to right, so the list is created before the empty
    // text, which therefore comes later among the page's children.
    knowledge.AddComponent<KnowledgePanelView>(
        KnowledgePanelView::Fields{ListScroll(knowledge), &KnowledgeCard, fullPanel,
                                   EmptyPanel(knowledge, "You have not learnt anything yet.")});

    engine::GameObject& stats = Page(pages, "StatsPage");
    engine::GameObject& smallCards = W::Place(stats, "StatCards", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                                              {0.0f, -20.0f}, {-80.0f, 130.0f})
                                         .gameObject();
    auto& row = smallCards.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(20.0f);
    row.SetChildAlignment(engine::Alignment::MiddleCenter);
    // The row only positions the small cards; they keep the size their template gives them.
    row.SetChildControlSize(false, false);
    row.SetChildForceExpand(false, false);
    engine::RectTransform& statArea = W::Fill(stats, "Scroll");
    // The row of small cards starts 20 below the top and is 130 high, ending at 150, so the
    // scrolling list begins 20 under it. The row itself does not scroll.
    statArea.SetOffsetMax({0.0f, -170.0f});
    StatPanelView::Fields statFields;
    statFields._statCardsPlace = smallCards;
    // One call fills two fields: the content object is returned and the scroll handle is written
    // through the second argument.
    statFields._statInfoPlace = W::VerticalScroll(statArea.gameObject(), statFields._statScrollRect);
    Column(*statFields._statInfoPlace, 28.0f, 40.0f);
    // The small cards load their icons through the program's sprite library; without one there is none.
    statFields._statCardPrefab = [](engine::GameObject& place) -> StatCard* {
        // The library is looked up each time a card is requested, not once during Build, so the
        // result depends on whether one exists at that moment. The factory returns a pointer
        // because it may have no card to give.
        SpriteLibrary* sprites = SpriteLibrary::Current();
        return sprites ? HomeTemplates::StatCard(place, *sprites).GetComponent<StatCard>() : nullptr;
    };
    statFields._statInfoCardPrefab = &StatInfo;
    statFields._emptyPanel = EmptyPanel(stats, "No stats yet.");
    stats.AddComponent<StatPanelView>(std::move(statFields));

    engine::GameObject& relations = Page(pages, "RelationsPage");
    engine::GameObject& relationList = ListScroll(relations);
    SectionTitle(relationList, "FriendsTitle", "Friends");
    engine::GameObject& friends = engine::RectTransform::Create("FriendPlace", relationList).gameObject();
    Column(friends, 24.0f);
    SectionTitle(relationList, "LoveTitle", "Love");
    engine::GameObject& loves = engine::RectTransform::Create("LovePlace", relationList).gameObject();
    Column(loves, 24.0f);
    // Loves come before friends here, the reverse of their order on the page. Both are plain
    // object references, so swapping them would still compile and would fill each section with the
    // other's cards. The lambda copies art because it is called after Build's own parameter is
    // gone.
    relations.AddComponent<RelationPanelView>(RelationPanelView::Fields{
        loves, friends,
        [art](engine::GameObject& place) -> RelationInfoCard& { return RelationCard(place, art); },
        relationPanel, EmptyPanel(relations, "No one knows you well yet.")});

    // Same order as TabNames, since one index selects the tab, its checkmark and its page.
    fields._inventoryPanels = {items, knowledge, stats, relations};

    engine::GameObject& header =
        W::Place(screen, "Header", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, HeaderHeight})
            .gameObject();
    // The strip starts 30 from the left and is 200 narrower than the header, so it ends 170 from
    // the right edge; the close button begins 150 from it. The four tabs take 4 * 200 + 3 * 14 =
    // 842.
    engine::GameObject& tabs =
        W::Place(header, "Tabs", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {30.0f, 20.0f}, {-200.0f, 110.0f})
            .gameObject();
    auto& strip = tabs.AddComponent<engine::HorizontalLayoutGroup>();
    strip.SetSpacing(14.0f);
    strip.SetChildAlignment(engine::Alignment::MiddleLeft);
    strip.SetChildControlSize(false, false);
    strip.SetChildForceExpand(false, false);
    for (std::size_t tab = 0; tab < InventoryViewUI::TabCount; ++tab) {
        engine::RectTransform& toggle =
            engine::RectTransform::Create(std::string(TabNames[tab]) + "Tab", tabs);
        toggle.SetSizeDelta({200.0f, 100.0f});
        // Created before the label, so the fill is drawn beneath the text.
        fields._panelCheckmarks[tab] = W::Checkmark(W::Fill(toggle.gameObject(), "Checkmark").gameObject(),
                                                    HomeShapes::NotSelectedColor);
        engine::RectTransform& labelRect = W::Fill(toggle.gameObject(), "Label");
        labelRect.SetOffsetMin({10.0f, 0.0f});
        labelRect.SetOffsetMax({-10.0f, 0.0f});
        W::Label(labelRect.gameObject(), TabNames[tab], 34.0f, W::Title, FontStyle::Bold,
                 HorizontalAlignment::Center)
            .SetAutoSize(true, 20.0f, 34.0f);
        // With wrapping off, a name too long for the 180 left inside the insets is shrunk, down to
        // size 20, rather than broken over two lines.
        labelRect.gameObject().GetComponent<engine::Text>()->SetWrapping(false);
        toggle.gameObject().AddComponent<engine::Image>().SetColor(engine::Color::Clear());
        // Each tab's closure stores its own copy of the index; the "Stats" tab, for example, calls
        // ChangeCategory(2).
        const int category = static_cast<int>(tab);
        BindToScreen(toggle.gameObject(), screen,
                     [category](InventoryViewUI& view) { view.ChangeCategory(category); });
        fields._panelToggles[tab] = toggle.gameObject();
    }
    engine::GameObject& close = W::Place(header, "CloseButton", {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f},
                                         {-30.0f, 15.0f}, {120.0f, 120.0f})
                                    .gameObject();
    W::Pill(close, W::Accent);
    W::Label(W::Fill(close, "Label").gameObject(), "X", 48.0f, W::Title, FontStyle::Bold,
             HorizontalAlignment::Center);
    BindToScreen(close, screen, [](InventoryViewUI& view) { view.CloseInventory(); });

    engine::RectTransform& button = engine::RectTransform::Create("InventoryButton", buttonParent);
    button.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    button.SetPivot({1.0f, 1.0f});
    button.SetAnchoredPosition({-32.0f, -32.0f});
    button.SetSize({120.0f, 120.0f});
    engine::Image& icon = button.gameObject().AddComponent<engine::Image>();
    icon.SetSprite(art.inventoryButton);
    icon.SetPreserveAspect(true);
    // The button sits under another parent and may outlive the screen, hence the checked handle.
    // Tapping it merely activates the screen object; no category is chosen here.
    const engine::Ref<engine::GameObject> screenHandle(screen);
    W::Clickable(button.gameObject(), [screenHandle] {
        if (screenHandle) {
            screenHandle->SetActive(true);
        }
    });
    fields._inventoryButton = button.gameObject();

    // Later siblings are drawn on top. The header was created after these panels, so they are
    // moved to the end to cover it when open.
    fullPanel.gameObject().SetAsLastSibling();
    relationPanel.gameObject().SetAsLastSibling();
    screen.SetActive(false);
    return screen.AddComponent<InventoryViewUI>(std::move(fields));
}

} // namespace varmo
