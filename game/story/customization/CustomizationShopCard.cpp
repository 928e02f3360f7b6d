/*
 * Shows one chosen look item as a line that can be bought and carries the purchase through.
 * SetCardData fills the line and keeps what the purchase needs later: the record, the paid item
 * id, the event id and the loading panel. BuyShopItem starts a coroutine that spends crystals
 * through BuyCrystalItem, where the payment and the stored mark of ownership travel in one
 * MoneyChange. Unless that is refused, the entry in NodeParser::content is marked bought and
 * OnBought is raised; a refusal raises CrystalBuyError instead.
 */
#include "game/story/customization/CustomizationShopCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/backend/services/MoneyChange.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/GameObjectExtensions.h"
#include "game/model/AnalyticEventType.h"
#include "game/shell/LayoutGroopUpdater.h"
#include "game/story/NodeParser.h"
#include "game/story/customization/CustomizationCard.h"

#include <fmt/format.h>

namespace varmo {
namespace {

constexpr const char* CrystalKey = "crystal";

void UpdateLayout(const engine::Ref<LayoutGroopUpdater>& updater) {
    if (LayoutGroopUpdater* layout = updater.Get()) {
        layout->UpdateLayoutGroup();
    }
}

bool InRange(int position, std::size_t size) {
    return position >= 0 && static_cast<std::size_t>(position) < size;
}

// The look entry a bought card stands for in the open chapter's lists; null when there is none.
CosmeticEntry* ContentEntry(const ItemToCustomizationCardDto& card, int eventId) {
    NodeParser::ChapterContent& content = NodeParser::content;
    const int id = card.itemId;
    const bool chapter = id < 0;
    // The sign of the id picks the list for dresses, hair and accessories: negative ids belong to
    // the chapter, the others to the shop. The complement maps -1 to 0 and -3 to 2, so chapter
    // position 0 has an id of its own and does not clash with shop id 0.
    const int position = chapter ? ~id : id;
    auto at = [position](auto& list) -> CosmeticEntry* {
        return InRange(position, list.size()) ? &list[static_cast<std::size_t>(position)] : nullptr;
    };
    // Two bounded steps: eventId picks the event's set, then the position picks the item inside
    // it. Either one out of range gives null.
    auto inEvent = [eventId, at](auto& sets, auto member) -> CosmeticEntry* {
        return InRange(eventId, sets.size()) ? at(sets[static_cast<std::size_t>(eventId)].*member) : nullptr;
    };
    switch (card.category) {
    case CategoryType::Dress:
        return chapter ? at(content.dressData) : at(content.dressDataShop);
    case CategoryType::Hair:
        return chapter ? at(content.hairData) : at(content.hairDataShop);
    case CategoryType::Accessory:
        return chapter ? at(content.accessoryData) : at(content.accessoryDataShop);
    case CategoryType::EventDress:
        return inEvent(content.eventDressData, &EventDressEntry::dresses);
    case CategoryType::EventHair:
        return inEvent(content.eventHairData, &EventHairstyleEntry::hairs);
    case CategoryType::EventAccessory:
        return inEvent(content.eventAccessoryData, &EventAccessoryEntry::accessories);
    default:
        return nullptr;
    }
}

// The item count of the event set at that position, for the width of its taken flags.
int EventItemCount(CategoryType category, int eventId) {
    const NodeParser::ChapterContent& content = NodeParser::content;
    auto count = [eventId](const auto& sets, auto member) {
        return InRange(eventId, sets.size())
                   ? static_cast<int>((sets[static_cast<std::size_t>(eventId)].*member).size())
                   : 0;
    };
    switch (category) {
    case CategoryType::EventDress:
        return count(content.eventDressData, &EventDressEntry::dresses);
    case CategoryType::EventHair:
        return count(content.eventHairData, &EventHairstyleEntry::hairs);
    case CategoryType::EventAccessory:
        return count(content.eventAccessoryData, &EventAccessoryEntry::accessories);
    default:
        return 0;
    }
}

// The key suffix of an event category's taken flags.
const char* EventPaidSuffix(CategoryType category) {
    switch (category) {
    case CategoryType::EventDress:
        return "eDPaid";
    case CategoryType::EventHair:
        return "eHPaid";
    case CategoryType::EventAccessory:
        return "eAPaid";
    default:
        return "";
    }
}

} // namespace

// Indexed by Slot(category), like the two tables below, so the order of the entries must follow
// CategoryType. A category that is added or moved means changing all three tables.
const std::array<const char*, categoryCount> CustomizationShopCard::_categoryNames = {
    "", "Тон кожи", "", "Одежда", "Одежда", "Аксессуары", "Прическа", "", "", "Аксессуары", "Прическа", ""};
// Key suffixes that RecordFor joins to the book name: this table serves negative (chapter) ids,
// the next one shop ids.
const std::array<const char*, categoryCount> CustomizationShopCard::_categoryNodeParserNames = {
    "",      "skin", "", "dresses",          "eventDresses", "accessories",
    "hairs", "",     "", "eventAccessories", "eventHairs",   ""};
const std::array<const char*, categoryCount> CustomizationShopCard::_categoryNodeParserShopNames = {
    "", "", "", "dressesShop", "", "accessoriesShop", "hairsShop", "", "", "", "", ""};

// Both events are static and so shared by all shop cards. The first argument is the paid item id
// given to SetCardData, followed by the category and the item id, which lets a listener tell which
// line was bought.
engine::Event<int, CategoryType, int> CustomizationShopCard::OnBought;
engine::Event<> CustomizationShopCard::CrystalBuyError;

CustomizationShopCard::CustomizationShopCard(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

void CustomizationShopCard::SetCardData(const ItemToCustomizationCardDto& cardDto,
                                        const CustomizationViewObject::ViewSprites& viewObjectSprites,
                                        int paidItemId, engine::Ref<engine::GameObject> loadingPanel,
                                        int eventId) {
    _cardDto = cardDto;
    _paidItemId = paidItemId;
    _eventId = eventId;
    _loadingPanel = std::move(loadingPanel);
    if (CustomizationCard* portrait = _fields.customizationCard.Get()) {
        portrait->SetCardData(_cardDto, viewObjectSprites, true);
    }
    const std::size_t slot = Slot(_cardDto.category);
    if (engine::Text* text = _fields.categoryText.Get(); text && slot < categoryCount) {
        text->SetText(DataConvertExtentions::Translate(_categoryNames[slot]));
    }
    const bool crystal = _cardDto.currency == Currency::Crystal;
    if (engine::Text* text = _fields.crystalText.Get()) {
        text->gameObject().SetActive(crystal);
        text->SetText(_cardDto.price);
    }
    GameObjectExtensions::SetActive(_fields.crystalImage, crystal);
    // Puts the line back into its unbought state, so an object that showed a bought item can be
    // filled again.
    GameObjectExtensions::SetActive(_fields.buyButton, true);
    GameObjectExtensions::SetActive(_fields.boughtText, false);
    UpdateLayout(_fields.groupUpdater);
}

void CustomizationShopCard::BuyShopItem() {
    // The purchase suspends while the payment runs, so a second tap can arrive before it ends. The
    // flag turns that tap away until BuyShopItemAsync clears it on its last line.
    if (_buying) {
        return;
    }
    BuyShopItemAsync();
}

engine::Task<> CustomizationShopCard::BuyShopItemAsync() {
    _buying = true;
    if (engine::GameObject* panel = _loadingPanel.Get()) {
        panel->SetActive(true);
    } else {
        engine::Log::Error("BuyShopItem: _loadingPanel 1 is null!");
    }
    bool bought = false;
    // Caught here so that the code below still hides the panel and clears _buying after a failed
    // payment; otherwise the line would refuse every later tap. A currency other than crystals
    // leaves bought false and changes nothing.
    try {
        if (_cardDto.currency == Currency::Crystal) {
            bought = co_await BuyCrystalItem();
        }
    } catch (const std::exception& error) {
        // Nothing was taken: the change failed whole. The line stays buyable.
        engine::Log::Error(std::string("varmo - buying a look item failed: ") + error.what());
        if (NetworkManager* network = NetworkManager::NM()) {
            network->ShowLoader(false, LoaderType::Darkened);
        }
    }
    if (bought) {
        // The payment already stands at this point, so a missing button or label is only logged
        // and does not undo the purchase.
        OnBought.Raise(_paidItemId, _cardDto.category, _cardDto.itemId);
        if (engine::GameObject* button = _fields.buyButton.Get()) {
            button->SetActive(false);
        } else {
            engine::Log::Error("BuyShopItem: _buyButton is null!");
        }
        if (engine::GameObject* label = _fields.boughtText.Get()) {
            label->SetActive(true);
            UpdateLayout(_fields.boughtTextUpdater);
        } else {
            engine::Log::Error("BuyShopItem: _boughtText is null!");
        }
    }
    // Looked up again instead of being kept from above, because the panel may have been destroyed
    // while the payment was awaited.
    if (engine::GameObject* panel = _loadingPanel.Get()) {
        panel->SetActive(false);
    } else {
        engine::Log::Error("BuyShopItem: _loadingPanel 2 is null!");
    }
    _buying = false;
}

std::optional<CustomizationShopCard::BoughtRecord>
CustomizationShopCard::RecordFor(const ItemToCustomizationCardDto& card, int eventId) {
    NetworkManager* network = NetworkManager::NM();
    // An item that ContentEntry cannot find gets no record, and BuyCrystalItem then spends
    // nothing. The check also limits the category to the six that ContentEntry handles, which
    // keeps the table lookups below on categories that have a list.
    if (!network || !ContentEntry(card, eventId)) {
        return std::nullopt;
    }
    const std::string book = network->GetBookName();
    const std::size_t slot = Slot(card.category);
    const char* eventSuffix = EventPaidSuffix(card.category);
    // Event items share one list per book and category. Its element is the event, and the item is
    // a flag inside that element, so the record also carries the item's position and the number of
    // items in the set.
    if (*eventSuffix != '\0') {
        return BoughtRecord{book + eventSuffix, eventId, card.itemId, EventItemCount(card.category, eventId)};
    }
    const bool chapter = card.itemId < 0;
    const char* suffix = chapter ? _categoryNodeParserNames[slot] : _categoryNodeParserShopNames[slot];
    // Each plain item has a list element of its own: id -3 becomes element 2 of the chapter list,
    // while id 2 is element 2 of the shop list under another key.
    return BoughtRecord{book + suffix, chapter ? ~card.itemId : card.itemId};
}

MoneyChange::Marker CustomizationShopCard::Marker(const BoughtRecord& record) {
    // A negative event position stands for the plain form, one list element named by its index. An
    // event flag shares its number with the event's other items, so its new value has to be worked
    // out from the stored one.
    if (record.eventPosition < 0) {
        return MoneyChange::Marker::ListElement(record.key, static_cast<std::size_t>(record.element), 1);
    }
    // The record is captured by value because the function outlives this call inside the returned
    // marker.
    return MoneyChange::Marker::EntryRecordedBy(
        record.key,
        [record](const std::optional<std::string>& stored) { return RecordEventTaken(record, stored); });
}

// Works out the new stored list with one more event item taken. For element 2, position 1 and a
// set of 3 items, a stored list holding just 5 grows to 5, 0, 0; the flags "000" become "010",
// which is 2, and the list returned holds 5, 0, 2. With nothing stored it starts from an empty
// list.
std::optional<std::string> CustomizationShopCard::RecordEventTaken(const BoughtRecord& record,
                                                                   const std::optional<std::string>& stored) {
    std::vector<int> list;
    if (stored) {
        list = DataConvertExtentions::BarredStringToIntArray(*stored);
    }
    const auto element = static_cast<std::size_t>(record.element);
    // A list shorter than the chapter's events grows with zeros.
    if (list.size() <= element) {
        list.resize(element + 1, 0);
    }
    // The flags are at least as wide as the set, and the position lies in the set.
    std::string flags = DataConvertExtentions::IntToBinaryString(list[element], record.eventItemCount);
    char& flag = flags[static_cast<std::size_t>(record.eventPosition)];
    // With the flag already set there is nothing to write, and the empty result says so instead of
    // returning the same list again.
    if (flag == '1') {
        return std::nullopt;
    }
    flag = '1';
    list[element] = DataConvertExtentions::BinaryStringToInt(flags);
    return DataConvertExtentions::IntArrayToBarredString(list);
}

engine::Task<bool> CustomizationShopCard::BuyCrystalItem() {
    engine::Log::Info("varmo - buy crystal item with price " + _cardDto.price);
    NetworkManager* network = NetworkManager::NM();
    // The network, the price and the record are all checked before any change is built, so each
    // early return leaves the balance alone.
    const std::optional<int> price = _cardDto.CrystalPrice();
    if (!network || !price) {
        engine::Log::Error(fmt::format("varmo - the {0} item {1} has no valid price and cannot be bought",
                                       CategoryName(_cardDto.category), _cardDto.itemId));
        co_return false;
    }
    const std::optional<BoughtRecord> record = RecordFor(_cardDto, _eventId);
    if (!record) {
        engine::Log::Error(
            fmt::format("varmo - the {0} item {1} cannot be recorded as bought; nothing is taken",
                        CategoryName(_cardDto.category), _cardDto.itemId));
        co_return false;
    }
    // The crystals and the bought record are one change: never taken for an item left unrecorded.
    MoneyChange purchase;
    // Negative because this is a spend: a price of 30 goes in as -30.
    purchase.amounts.emplace(CrystalKey, -*price);
    purchase.marker = Marker(*record);
    const engine::Task<MoneyOutcome> payment = network->SpendAsync(std::move(purchase));
    const MoneyOutcome outcome = co_await payment;
    // Only a refusal counts as not bought here. An exception from the payment is not handled in
    // this method but passes to the catch in BuyShopItemAsync.
    if (outcome == MoneyOutcome::Refused) {
        CrystalBuyError.Raise();
        co_return false;
    }
    // Done for every outcome except a refusal, so the open chapter shows the item as owned. The
    // analytics event below is narrower and goes out only when the change was applied.
    SetItemBoughtInContent();
    if (outcome == MoneyOutcome::Applied) {
        const Book* book = network->GetCurrentBook();
        network->SendAnalyticEvent(AnalyticEventType::CrystalItemBuy,
                                   {std::string(CategoryName(_cardDto.category)),
                                    std::to_string(_cardDto.itemId), book ? book->name : std::string(),
                                    _cardDto.price});
    }
    co_return true;
}

void CustomizationShopCard::SetItemBoughtInContent() const {
    // The entry is looked up again after the payment instead of holding a pointer across the
    // await, during which the content lists may change. If it is no longer there, nothing is
    // marked.
    if (CosmeticEntry* entry = ContentEntry(_cardDto, _eventId)) {
        entry->isBought = true;
    }
}

} // namespace varmo
