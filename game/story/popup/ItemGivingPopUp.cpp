/*
 * Lets the reader browse the items a story node offers and take one, paying crystals if it has a
 * price. SetData has to run first: it fills _offers, dropping offers the chapter has no item for.
 * SetPopUp draws the offer at _index, which ChangeItem moves. ButtonClicked copies the chosen row,
 * has Take send the change built by TakeChange and waits for it under a time limit. A refusal
 * leaves the pop-up open for another try; a success, a failure or a timeout raises OnItemGot with
 * the offer's port.
 */
#include "game/story/popup/ItemGivingPopUp.h"

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/story/ChapterPicture.h"
#include "game/story/NodeParser.h"
#include "game/story/popup/PopUpLayout.h"
#include "game/story/ui/DialogShapes.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace varmo {
namespace {

constexpr std::string_view CrystalKey = "crystal";
const engine::Color EndOfListColor(0.47f, 0.47f, 0.47f, 1.0f);
const engine::Color BadgeColor(0.93f, 0.89f, 0.98f, 1.0f);
const engine::Color SideCardColor(0.88f, 0.84f, 0.94f, 1.0f);
constexpr float ShowcaseHeight = 460.0f;

// Does nothing for an empty reference. A GameObject is switched directly and a component through
// its game object; the choice is made at compile time because the two types need different calls.
template <class Target> void SetActive(const engine::Ref<Target>& target, bool active) {
    if (Target* found = target.Get()) {
        if constexpr (std::is_same_v<Target, engine::GameObject>) {
            found->SetActive(active);
        } else {
            found->gameObject().SetActive(active);
        }
    }
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* found = label.Get()) {
        found->SetText(std::move(text));
    }
}

engine::RectTransform& Place(engine::GameObject& parent, const char* name, engine::Vector2 anchor,
                             engine::Vector2 size) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, parent);
    // One point serves as both anchors and the pivot, which puts the rectangle flush with that
    // spot of the parent: {0, 0.5} gives the left edge at mid height, {1, 0.5} the right edge,
    // {0.5, 0.5} the centre.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    return rect;
}

// A round browse button at one side of the showcase; its image is the one tinted at the ends of the list.
engine::Image& BrowseButton(engine::GameObject& showcase, const char* name, float side, const char* arrow) {
    engine::RectTransform& rect = Place(showcase, name, {side, 0.5f}, {110.0f, 110.0f});
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetSprite(DialogShapes::Disc());
    engine::RectTransform& labelRect = engine::RectTransform::Create("Arrow", rect.gameObject());
    labelRect.FillParent();
    engine::Text& label = labelRect.gameObject().AddComponent<engine::Text>();
    label.SetText(arrow);
    label.SetFontSize(64.0f);
    label.SetFontStyle(engine::FontStyle::Bold);
    label.SetColor(PopUpLayout::AccentColor);
    label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    label.SetRaycastTarget(false);
    // Create fetches this component again with GetComponent to bind the click, so it has to be on
    // the same object as the returned image.
    rect.gameObject().AddComponent<engine::Button>();
    return image;
}

engine::GameObject& SideCard(engine::GameObject& showcase, const char* name, float side) {
    engine::RectTransform& rect = Place(showcase, name, {side, 0.5f}, {150.0f, 360.0f});
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetSprite(DialogShapes::RoundedBox());
    image.SetType(engine::Image::Type::Sliced);
    image.SetColor(SideCardColor);
    image.SetRaycastTarget(false);
    return rect.gameObject();
}

// A badge of the badge row: an optional icon and a number.
engine::GameObject& Badge(engine::GameObject& row, const char* name, std::shared_ptr<engine::Sprite> icon,
                          engine::Text*& value) {
    engine::GameObject& badge = PopUpLayout::Block(row, name, {220.0f, 80.0f});
    engine::Image& back = badge.AddComponent<engine::Image>();
    back.SetSprite(DialogShapes::RoundedBox());
    back.SetType(engine::Image::Type::Sliced);
    back.SetColor(BadgeColor);
    if (icon) {
        engine::RectTransform& iconRect = Place(badge, "Icon", {0.0f, 0.5f}, {60.0f, 60.0f});
        iconRect.SetAnchoredPosition({18.0f, 0.0f});
        engine::Image& image = iconRect.gameObject().AddComponent<engine::Image>();
        image.SetSprite(std::move(icon));
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
    }
    engine::RectTransform& textRect = engine::RectTransform::Create("Value", badge);
    textRect.FillParent();
    textRect.SetOffsetMin({icon ? 80.0f : 0.0f, 0.0f});
    engine::Text& text = textRect.gameObject().AddComponent<engine::Text>();
    text.SetFontSize(40.0f);
    text.SetFontStyle(engine::FontStyle::Bold);
    text.SetColor(PopUpLayout::TextColor);
    text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    text.SetRaycastTarget(false);
    value = &text;
    return badge;
}

// Takes the item: pays and records it, or when it was paid for before (another device, a run that ended
// before it was reported), only records its count. Not owned by the pop-up: the change goes on without it.
engine::Task<MoneyOutcome> Take(std::string book, InventoryItem item) {
    auto change = NetworkManager::NM()->SpendAsync(ItemGivingPopUp::TakeChange(book, item));
    const MoneyOutcome outcome = co_await change;
    // The back end may have ended meanwhile (a sign-out).
    if (outcome == MoneyOutcome::AlreadyDone && NetworkManager::NM()) {
        // With a price of 0 TakeChange builds a change without an amount or a marker, so the
        // second call records the count and charges nothing. Only the local copy is altered, not
        // the chapter's row.
        item.price = 0;
        auto count = NetworkManager::NM()->SpendAsync(ItemGivingPopUp::TakeChange(book, item));
        co_await count;
    }
    co_return outcome;
}

// Drops the outcome to give MakeTaskWithTimeOut the plain task it accepts; the caller keeps its
// own handle to read the result, and an exception from the take passes through.
engine::Task<> Finished(engine::Task<MoneyOutcome> take) {
    co_await take;
}

} // namespace

engine::Event<std::string> ItemGivingPopUp::OnItemGot;

ItemGivingPopUp::ItemGivingPopUp(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

ItemGivingPopUp& ItemGivingPopUp::Create(engine::GameObject& parent,
                                         std::shared_ptr<engine::Sprite> crystalIcon) {
    engine::GameObject& shade = PopUpLayout::Shade(parent, "ItemGivingPopUp");
    engine::GameObject& card = PopUpLayout::Card(shade, 940.0f);
    Fields fields;

    engine::GameObject& showcase = PopUpLayout::Block(card, "Showcase", {828.0f, ShowcaseHeight});
    fields._leftCard = SideCard(showcase, "LeftCard", 0.0f);
    fields._rightCard = SideCard(showcase, "RightCard", 1.0f);
    engine::RectTransform& pictureRect =
        Place(showcase, "Illustration", {0.5f, 0.5f}, {460.0f, ShowcaseHeight});
    engine::Image& picture = pictureRect.gameObject().AddComponent<engine::Image>();
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    fields._illustration = picture;
    engine::Image& left = BrowseButton(showcase, "LeftButton", 0.0f, "<");
    engine::Image& right = BrowseButton(showcase, "RightButton", 1.0f, ">");
    fields._leftButton = left.gameObject();
    fields._rightButton = right.gameObject();
    fields._leftButtonImage = left;
    fields._rightButtonImage = right;

    fields._nameText = PopUpLayout::Label(card, "Name", 52.0f, engine::FontStyle::Bold);
    fields._quantity =
        PopUpLayout::Label(card, "Quantity", 40.0f, engine::FontStyle::Bold, PopUpLayout::MutedTextColor);

    engine::GameObject& badges = PopUpLayout::Block(card, "Badges", {828.0f, 80.0f});
    auto& row = badges.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(24.0f);
    row.SetChildAlignment(engine::Alignment::MiddleCenter);
    row.SetChildControlSize(false, false);
    row.SetChildForceExpand(false, false);
    engine::Text* price = nullptr;
    fields._priceGO = Badge(badges, "Price", std::move(crystalIcon), price);
    fields._priceText = *price;
    engine::Text* stat = nullptr;
    fields._statGO = Badge(badges, "Stat", nullptr, stat);
    fields._statText = *stat;

    engine::Text* caption = nullptr;
    engine::Button& take = PopUpLayout::MainButton(card, "TakeButton", caption);
    fields._buttonText = *caption;

    fields._crystalButPopUp = PopUpLayout::Notice(shade, "CrystalPopUp", "Not enough crystals",
                                                  "This item costs more crystals than you have.");
    // Over the pop-up, which stays open under it after an unconfirmed take; the story has moved on by then,
    // so its button closes both.
    fields._errorPopUp =
        PopUpLayout::Notice(shade, "ItemGivingErrorPopUp", "Something went wrong",
                            "The item could not be confirmed yet. It is saved once the connection "
                            "is back.",
                            &shade);

    ItemGivingPopUp& popUp = shade.AddComponent<ItemGivingPopUp>(std::move(fields));
    const engine::Ref<ItemGivingPopUp> self(popUp);
    left.gameObject().GetComponent<engine::Button>()->onClick().Subscribe([self] {
        if (self) {
            self->ChangeItem(-1);
        }
    });
    right.gameObject().GetComponent<engine::Button>()->onClick().Subscribe([self] {
        if (self) {
            self->ChangeItem(1);
        }
    });
    take.onClick().Subscribe([self] {
        if (self) {
            self->ButtonClicked();
        }
    });
    return popUp;
}

// An offer's item id is a position in the chapter's inventory list; a negative or too large one
// gives null. The pointer leads into that list, so ButtonClicked copies the row before it waits.
const InventoryItem* ItemGivingPopUp::Item(const Offer& offer) const {
    const auto& items = NodeParser::content.inventoryData;
    if (offer.itemId < 0 || static_cast<std::size_t>(offer.itemId) >= items.size()) {
        return nullptr;
    }
    return &items[static_cast<std::size_t>(offer.itemId)];
}

void ItemGivingPopUp::SetData(const std::vector<ItemOptions>& items) {
    gameObject().SetActive(true);
    // Clears what an earlier showing left behind: the notice, the offers and the busy flag, which
    // stays set after a completed take.
    SetActive(_fields._crystalButPopUp, false);
    _offers.clear();
    _busy = false;
    NetworkManager& network = *NetworkManager::NM();
    std::vector<int> paid;
    // Indexed by item id, with 1 for an item already paid for; TakeChange writes to the same list.
    network.GetDatabaseEntry(network.GetBookName() + "inventoryPaid", paid);
    auto& rows = NodeParser::content.inventoryData;
    for (std::size_t port = 0; port < items.size(); ++port) {
        const int id = items[port].itemId;
        if (id < 0 || static_cast<std::size_t>(id) >= rows.size()) {
            engine::Log::Error("varmo - item giving: the chapter has no item " + std::to_string(id) +
                               "; offer " + std::to_string(port) + " left out");
            continue;
        }
        // A reference, not a copy: the quantity and the zeroed price are written into the
        // chapter's own row, where SetPopUp and ButtonClicked read them later.
        InventoryItem& row = rows[static_cast<std::size_t>(id)];
        row.quantity = items[port].quantity;
        // The list may be shorter than the inventory: with {0, 1} stored, item 1 is free now,
        // while item 3 lies past the end and keeps its price.
        if (static_cast<std::size_t>(id) < paid.size() && paid[static_cast<std::size_t>(id)] == 1) {
            row.price = 0;
        }
        // The port is kept beside the item because skipped offers shift the positions: if port 1
        // of three is left out, _offers holds ports 0 and 2, and taking the second one must report
        // 2.
        _offers.push_back(Offer{static_cast<int>(port), id});
    }
    if (_offers.empty()) {
        // Nothing can be taken: the story goes on by the first port rather than waiting for ever.
        engine::Log::Error("varmo - item giving: no offered item is in the chapter");
        gameObject().SetActive(false);
        OnItemGot.Raise(std::string(PortPrefix) + "0");
        return;
    }
    SetActive(_fields._leftButton, _offers.size() > 1);
    SetActive(_fields._rightButton, _offers.size() > 1);
    _index = 0;
    SetPopUp(0);
}

void ItemGivingPopUp::SetPopUp(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _offers.size()) {
        return;
    }
    const InventoryItem& item = *Item(_offers[static_cast<std::size_t>(index)]);
    const int last = static_cast<int>(_offers.size()) - 1;
    // A side card stands for a neighbour: with three offers, index 0 shows only the right one,
    // index 1 both and index 2 only the left one.
    SetActive(_fields._leftCard, index != 0);
    SetActive(_fields._rightCard, index != last);
    if (engine::Image* left = _fields._leftButtonImage.Get()) {
        left->SetColor(index == 0 ? EndOfListColor : engine::Color::White());
    }
    if (engine::Image* right = _fields._rightButtonImage.Get()) {
        right->SetColor(index == last ? EndOfListColor : engine::Color::White());
    }
    ChapterPicture::Show(_fields._illustration, item.sprite);
    SetText(_fields._nameText, DataConvertExtentions::TranslateNodeText(item.visualName, -1));
    SetText(_fields._buttonText, DataConvertExtentions::TranslateNodeText(item.buttonText, -1));
    SetText(_fields._quantity, "x" + std::to_string(item.quantity));
    SetActive(_fields._quantity, item.quantity != 1);
    SetText(_fields._priceText, std::to_string(item.price));
    // Hidden for a free item and for one SetData found already paid, since both have price 0 by
    // now.
    SetActive(_fields._priceGO, item.price != 0);
    SetText(_fields._statText, "+" + std::to_string(item.statValue));
    SetActive(_fields._statGO, item.statValue != 0);
    engine::LayoutRebuilder::MarkForRebuild(engine::RectTransform::Of(gameObject()));
}

void ItemGivingPopUp::ChangeItem(int shift) {
    const int next = _index + shift;
    // There is no wrapping round: at index 2 of three offers a shift of 1 gives 3, which is
    // refused and leaves the view as it was.
    if (next < 0 || static_cast<std::size_t>(next) >= _offers.size()) {
        return;
    }
    _index = next;
    SetPopUp(_index);
}

MoneyChange ItemGivingPopUp::TakeChange(const std::string& book, const InventoryItem& item) {
    // Checked before the cast, which would turn -1 into the largest size_t value and so into an
    // absurd list position.
    if (item.id < 0) {
        throw std::out_of_range("varmo - item giving: the item id " + std::to_string(item.id) +
                                " has no place in the inventory lists");
    }
    const auto id = static_cast<std::size_t>(item.id);
    MoneyChange take;
    take.records.emplace(book + "inventory",
                         MoneyChange::Marker::ListElement(book + "inventory", id, item.quantity).record);
    // The position here is the item's own id, whereas SetData reads the list by the offer's item
    // id, so a row's id has to equal its place in inventoryData for a paid item to be recognised.
    MoneyChange::Marker paid = MoneyChange::Marker::ListElement(book + "inventoryPaid", id, 1);
    // For a free item the paid flag is one more plain record and no amount is entered. At a price
    // of 30 the change carries -30 under the crystal key, and the flag goes in as the marker
    // instead of a record.
    if (item.price == 0) {
        take.records.emplace(paid.key, std::move(paid.record));
    } else {
        take.amounts.emplace(std::string(CrystalKey), -item.price);
        take.marker = std::move(paid);
    }
    return take;
}

engine::Task<bool> ItemGivingPopUp::MakeTaskWithTimeOut(engine::Task<> task, int milesecondsDelay) {
    // The delay is a parameter and not a capture: the lambda object is gone at the end of this
    // statement, while a coroutine keeps its parameters in its own frame.
    auto timeout = [](int milliseconds) -> engine::Task<> {
        co_await engine::DelayUnscaled(milliseconds / 1000.0);
    }(milesecondsDelay);
    // The order fixes the meaning of the index: 0 is the task, 1 the delay.
    auto first = engine::WhenAny(std::vector<engine::Task<>>{task, timeout});
    const std::size_t winner = co_await first;
    // On a timeout the task is not cancelled here; it goes on by itself.
    if (winner != 0) {
        co_return false;
    }
    // The task has finished by now; awaiting it brings an exception it ended with to the caller,
    // where a plain return would hide it.
    co_await task;
    co_return true;
}

engine::Task<> ItemGivingPopUp::ButtonClicked() {
    if (_busy || static_cast<std::size_t>(_index) >= _offers.size()) {
        co_return;
    }
    // Set before the first wait, so a second press during it returns at once and cannot start
    // another take.
    _busy = true;
    const Offer offer = _offers[static_cast<std::size_t>(_index)];
    const InventoryItem* row = Item(offer);
    if (!row) {
        _busy = false;
        co_return;
    }
    const InventoryItem item = *row;
    NetworkManager::NM()->ShowLoader(true, LoaderType::Darkened);
    bool confirmed = false;
    try {
        const engine::Task<MoneyOutcome> take = Take(NetworkManager::NM()->GetBookName(), item);
        auto inTime = MakeTaskWithTimeOut(Finished(take), WriteTimeoutMilliseconds);
        confirmed = co_await inTime;
        // The result is read only after a wait that ended in time, because after a timeout the
        // take may still be running.
        if (confirmed && take.Result() == MoneyOutcome::Refused) {
            NetworkManager::NM()->ShowLoader(false, LoaderType::Darkened);
            SetActive(_fields._crystalButPopUp, true);
            // A refusal frees the button and returns without raising OnItemGot, so the reader
            // stays here and may choose again.
            _busy = false;
            co_return;
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("ItemGive Exeption ") + error.what());
        // A failed take is handled like a late one: the error notice appears and the story still
        // moves on.
        confirmed = false;
    }
    SetActive(_fields._errorPopUp, !confirmed);
    // The notice is built under this same object, so hiding the pop-up after an unconfirmed take
    // would hide the notice with it.
    if (confirmed) {
        gameObject().SetActive(false);
    }
    NetworkManager::NM()->ShowLoader(false, LoaderType::Darkened);
    // The button stays spent: the story moves on by this offer whatever the outcome.
    OnItemGot.Raise(std::string(PortPrefix) + std::to_string(offer.port));
}

} // namespace varmo
