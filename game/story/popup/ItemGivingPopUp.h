#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/backend/services/MoneyChange.h"
#include "game/model/InventoryItem.h"
#include "game/model/ItemOptions.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
class Image;
class Text;
} // namespace engine

namespace varmo {

// The chapter pop-up in which the reader takes one of the items the story offers. The reader browses the
// offers one at a time and takes the shown one with the main button: the item's count (set to the offered
// count), its paid mark and its price in crystals are one money change, and OnItemGot reports which offer
// was taken. An item once taken is free in every later offer.
//
// The button acts once per offer: further taps are ignored while a take runs and after it has reported.
// Too few crystals leave the pop-up open to browse on.
class ItemGivingPopUp : public engine::Behaviour {
public:
    // Each write is confirmed within this time or the error pop-up is shown (the write goes on).
    static constexpr int WriteTimeoutMilliseconds = 10000;

    // The port of offer i: this prefix followed by i.
    static constexpr std::string_view PortPrefix = "itemsGot ";
    // Raised with "itemsGot " followed by the position of the offer taken.
    static engine::Event<std::string> OnItemGot;

    struct Fields {
        engine::Ref<engine::Text> _nameText;
        engine::Ref<engine::Text> _buttonText;
        engine::Ref<engine::GameObject> _leftButton;
        engine::Ref<engine::GameObject> _rightButton;
        engine::Ref<engine::Image> _leftButtonImage;
        engine::Ref<engine::Image> _rightButtonImage;
        engine::Ref<engine::GameObject> _leftCard;
        engine::Ref<engine::GameObject> _rightCard;
        engine::Ref<engine::Image> _illustration;
        engine::Ref<engine::GameObject> _priceGO;
        engine::Ref<engine::Text> _priceText;
        engine::Ref<engine::GameObject> _statGO;
        engine::Ref<engine::Text> _statText;
        engine::Ref<engine::Text> _quantity;
        engine::Ref<engine::GameObject> _crystalButPopUp;
        // Shown when a take was not confirmed.
        engine::Ref<engine::GameObject> _errorPopUp;
    };

    ItemGivingPopUp(engine::GameObject& owner, Fields fields);

    // Builds the hidden pop-up with its two notices (not enough crystals, not confirmed) under the parent,
    // the buttons bound.
    static ItemGivingPopUp& Create(engine::GameObject& parent, std::shared_ptr<engine::Sprite> crystalIcon);

    // Fills the offers from the chapter's inventory rows (their shared rows take the offered count, and
    // price 0 when taken before) and shows the first. An offer whose item the chapter lacks is logged and
    // left out, so offer i keeps port i.
    void SetData(const std::vector<ItemOptions>& items);
    // Shows offer index.
    void SetPopUp(int index);
    // Moves by shift when that lands on an offer.
    void ChangeItem(int shift);
    // Takes the shown offer.
    engine::Task<> ButtonClicked();

    // The money change of taking the item of the book: its count set to the offered one and its paid mark,
    // with its price when it has one (the paid mark is then the marker, so an item is paid for once). Throws
    // std::out_of_range for an item without a place in the lists.
    static MoneyChange TakeChange(const std::string& book, const InventoryItem& item);

    // True when task completes before the delay, false when the delay ends first (task runs on). A task
    // that fails in time rethrows its error.
    static engine::Task<bool> MakeTaskWithTimeOut(engine::Task<> task, int milesecondsDelay);

    engine::GameObject* ErrorPopUp() const { return _fields._errorPopUp.Get(); }
    int Index() const { return _index; }
    std::size_t OfferCount() const { return _offers.size(); }

private:
    // An offer by its port and its row of the chapter's inventory (looked up at each use: the rows are the
    // chapter hub's).
    struct Offer {
        int port = 0;
        int itemId = 0;
    };

    const InventoryItem* Item(const Offer& offer) const;

    Fields _fields;
    std::vector<Offer> _offers;
    int _index = 0;
    bool _busy = false;
};

} // namespace varmo
