/*
 * Turns the loaded chapter content into the editor's tabs and answers questions about their cards.
 * The constructor registers one factory per category, runs those asked for in the given order and
 * keeps the results in _items. Each factory picks entries, orders them where the kind of
 * customization matters, and BuildCards turns them into cards with prices. After that the set of
 * cards stays fixed: lookups return pointers into it, GetPaidItems compares it with the current
 * choice, and BuyItem changes only a card's bought flag.
 */
#include "game/story/customization/CustomizationModel.h"

#include "engine/core/Log.h"
#include "game/backend/NetworkManager.h"
#include "game/model/AccessoryEntry.h"
#include "game/model/DressEntry.h"
#include "game/model/HairstyleEntry.h"
#include "game/model/SkinEntry.h"
#include "game/story/NodeParser.h"

#include <algorithm>
#include <fmt/format.h>
#include <unordered_set>

namespace varmo {
namespace {

// Called on the failure paths of BuyItem, so that a purchase that cannot be matched to a card does
// not leave the loader on screen. The success path does not touch it.
void HideDarkenedLoader() {
    if (NetworkManager* network = NetworkManager::NM()) {
        network->ShowLoader(false, LoaderType::Darkened);
    }
}

// The first entry of a list whose index is the given one.
template <class Entry> const Entry* FindByIndex(const std::vector<Entry>& list, int index) {
    // The result points into the list, so it is valid only while that list stays unchanged; null
    // means no entry has the index.
    auto found =
        std::find_if(list.begin(), list.end(), [index](const Entry& entry) { return entry.index == index; });
    return found == list.end() ? nullptr : &*found;
}

// Gives a plain list the same pointer form as ChooseItemsForCards, so that BuildCards serves both.
// The pointers refer to the caller's list, which must outlive them.
template <class Entry> std::vector<const Entry*> All(const std::vector<Entry>& list) {
    std::vector<const Entry*> entries;
    entries.reserve(list.size());
    for (const Entry& entry : list) {
        entries.push_back(&entry);
    }
    return entries;
}

// Collects entries in order, each once: a bought free item matches two groups of the casual order.
template <class Entry> class CardOrder {
public:
    template <class Predicate> void AddEach(const std::vector<Entry>& list, Predicate keep) {
        for (const Entry& entry : list) {
            Add(entry, keep);
        }
    }
    template <class Predicate> void AddEachReversed(const std::vector<Entry>& list, Predicate keep) {
        for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
            Add(*entry, keep);
        }
    }
    // Moves the result out, so the collector is spent afterwards.
    std::vector<const Entry*> Take() { return std::move(_ordered); }

private:
    template <class Predicate> void Add(const Entry& entry, Predicate keep) {
        // The filter is tested first: an entry it rejects is not marked as seen, so a later group
        // can still take it. Entries are told apart by address, so a chapter item and a shop item
        // with equal indexes both stay.
        if (keep(entry) && _seen.insert(&entry).second) {
            _ordered.push_back(&entry);
        }
    }

    std::vector<const Entry*> _ordered;
    std::unordered_set<const Entry*> _seen;
};

} // namespace

// Tabs appear in the order of the request. One is left out when it has no factory or its factory
// returns nothing; a category that exists but holds no cards is kept.
CustomizationModel::CustomizationModel(const std::vector<CategoryType>& categories, int section,
                                       CustomizationType type, ItemToCustomizationCardDto::PriceLookup prices)
    : _customizationType(type), _section(section), _prices(std::move(prices)) {
    // Must come before the loop, which finds every category through this map. The members the
    // factories use are already set by the initialiser list.
    RegisterFactories();
    for (CategoryType category : categories) {
        auto factory = _categoryFactories.find(category);
        if (factory == _categoryFactories.end()) {
            engine::Log::Warning(
                fmt::format("varmo - no factory for category '{0}'", CategoryName(category)));
            continue;
        }
        std::optional<CustomizationCategory> built = factory->second(section);
        if (!built) {
            engine::Log::Warning(fmt::format("varmo - category '{0}' is empty", CategoryName(category)));
            continue;
        }
        _items.push_back(std::move(*built));
    }
}

ItemToCustomizationCardDto::PriceLookup CustomizationModel::FacadePrices() {
    // Captures nothing and looks the manager up on each call, so the function can be stored for
    // long; without a manager it reports no price.
    return [](const CosmeticEntry& entry, int priceColumn) -> std::optional<std::string> {
        NetworkManager* network = NetworkManager::NM();
        if (!network) {
            return std::nullopt;
        }
        return network->GetItemPrice(entry, priceColumn);
    };
}

template <class Entry>
std::vector<const Entry*> CustomizationModel::ChooseItemsForCards(const std::vector<Entry>& chapterItems,
                                                                  const std::vector<Entry>& shopItems,
                                                                  CustomizationType type, int section,
                                                                  int customizationId) {
    // The order of the Add calls is the display order, and an entry stays in the first group that
    // takes it.
    CardOrder<Entry> order;
    const auto isMoney = [](const Entry& entry) { return entry.currency == Currency::Money; };
    const auto isNotMoney = [](const Entry& entry) { return entry.currency != Currency::Money; };
    switch (type) {
    case CustomizationType::Onboarding:
        // Shop items not sold for money lead here, followed by the money items from last to first.
        // Chapter items are not offered.
        order.AddEach(shopItems, isNotMoney);
        order.AddEachReversed(shopItems, isMoney);
        break;
    case CustomizationType::Casual:
        // Take customizationId 3, chapter items A (crystal, bought, section 1), B (free, section
        // 3), C (crystal, unbought, section 3), D (free, bought, section 3) and shop items E and F
        // for money, G for crystals. The result is F, E, A, D, B, C, G: D is already in as bought
        // when the free group is reached.
        order.AddEachReversed(shopItems, isMoney);
        order.AddEach(chapterItems, [](const Entry& entry) { return entry.isBought; });
        order.AddEach(chapterItems, [customizationId](const Entry& entry) {
            return entry.currency == Currency::Free && entry.section == customizationId;
        });
        order.AddEach(chapterItems, [customizationId](const Entry& entry) {
            return entry.currency == Currency::Crystal && !entry.isBought && entry.section == customizationId;
        });
        order.AddEach(shopItems, isNotMoney);
        break;
    case CustomizationType::Mandatory:
        // Every item of the section comes first, whatever its currency; the shop adds only its
        // money items, last to first.
        order.AddEach(chapterItems, [section](const Entry& entry) { return entry.section == section; });
        order.AddEachReversed(shopItems, isMoney);
        break;
    case CustomizationType::Npc:
    case CustomizationType::Event:
        // Yields an empty list: the factories for these kinds read their sets directly and do not
        // call this method.
        break;
    }
    return order.Take();
}

// The template body lives in this source file, so code elsewhere can link only to the entry types
// instantiated here. A new ordered category with its own entry type needs another such line if it
// is called from outside.
template std::vector<const DressEntry*>
CustomizationModel::ChooseItemsForCards(const std::vector<DressEntry>&, const std::vector<DressEntry>&,
                                        CustomizationType, int, int);
template std::vector<const HairstyleEntry*>
CustomizationModel::ChooseItemsForCards(const std::vector<HairstyleEntry>&,
                                        const std::vector<HairstyleEntry>&, CustomizationType, int, int);
template std::vector<const AccessoryEntry*>
CustomizationModel::ChooseItemsForCards(const std::vector<AccessoryEntry>&,
                                        const std::vector<AccessoryEntry>&, CustomizationType, int, int);

template <class Entry>
std::vector<ItemToCustomizationCardDto>
CustomizationModel::BuildCards(const std::vector<const Entry*>& entries, CategoryType category) const {
    std::vector<ItemToCustomizationCardDto> cards;
    cards.reserve(entries.size());
    // Keeps the order of the entries and dereferences each one, so the list must not contain null.
    for (const Entry* entry : entries) {
        cards.push_back(ItemToCustomizationCardDto::From(*entry, category, _prices));
    }
    return cards;
}

template <class Entry>
CustomizationCategory CustomizationModel::OrderedCategory(const std::vector<Entry>& chapterItems,
                                                          const std::vector<Entry>& shopItems, int section,
                                                          CategoryType category, const char* name) const {
    // NodeParser::customizationId is read when the tab is built; a later change does not reorder
    // cards that exist already.
    const auto entries = ChooseItemsForCards(chapterItems, shopItems, _customizationType, section,
                                             NodeParser::customizationId);
    return {BuildCards(entries, category), name, category};
}

// The stored functions hold this and a reference to the static chapter content, so they belong to
// this object alone. The int they receive is the section, event or character id passed to the
// constructor.
void CustomizationModel::RegisterFactories() {
    const NodeParser::ChapterContent& content = NodeParser::content;
    // The parameter has no name because skins are not filtered: every kind of customization shows
    // the full list.
    _categoryFactories[CategoryType::Skin] = [this, &content](int) -> std::optional<CustomizationCategory> {
        return CustomizationCategory{BuildCards(All(content.skinData), CategoryType::Skin), "skin",
                                     CategoryType::Skin};
    };
    _categoryFactories[CategoryType::Dress] =
        [this, &content](int section) -> std::optional<CustomizationCategory> {
        return OrderedCategory(content.dressData, content.dressDataShop, section, CategoryType::Dress,
                               "dresses");
    };
    _categoryFactories[CategoryType::Hair] = [this,
                                              &content](int section) -> std::optional<CustomizationCategory> {
        return OrderedCategory(content.hairData, content.hairDataShop, section, CategoryType::Hair, "hairs");
    };
    _categoryFactories[CategoryType::Accessory] =
        [this, &content](int section) -> std::optional<CustomizationCategory> {
        return OrderedCategory(content.accessoryData, content.accessoryDataShop, section,
                               CategoryType::Accessory, "accessories");
    };
    _categoryFactories[CategoryType::EventDress] =
        [this, &content](int section) -> std::optional<CustomizationCategory> {
        // The id selects a whole set here, not single items. An unknown event returns nothing, and
        // the constructor then drops the tab.
        const EventDressEntry* set = FindByIndex(content.eventDressData, section);
        if (!set) {
            return std::nullopt;
        }
        return CustomizationCategory{BuildCards(All(set->dresses), CategoryType::EventDress), "eventDresses",
                                     CategoryType::EventDress};
    };
    _categoryFactories[CategoryType::EventHair] =
        [this, &content](int section) -> std::optional<CustomizationCategory> {
        const EventHairstyleEntry* set = FindByIndex(content.eventHairData, section);
        if (!set) {
            return std::nullopt;
        }
        return CustomizationCategory{BuildCards(All(set->hairs), CategoryType::EventHair), "eventHairs",
                                     CategoryType::EventHair};
    };
    _categoryFactories[CategoryType::EventAccessory] =
        [this, &content](int section) -> std::optional<CustomizationCategory> {
        const EventAccessoryEntry* set = FindByIndex(content.eventAccessoryData, section);
        if (!set) {
            return std::nullopt;
        }
        return CustomizationCategory{BuildCards(All(set->accessories), CategoryType::EventAccessory),
                                     "eventAccessories", CategoryType::EventAccessory};
    };
    _categoryFactories[CategoryType::Npc] = [this,
                                             &content](int section) -> std::optional<CustomizationCategory> {
        const NpcEntry* npc = FindByIndex(content.npcCustomizedData, section);
        if (!npc) {
            return std::nullopt;
        }
        CustomizationCategory category{{}, "npc", CategoryType::Npc};
        // The cards are built one by one because the entry with the index and price sits inside
        // each variant, as its skin.
        for (const NpcVariant& variant : npc->variants) {
            category.cards.push_back(
                ItemToCustomizationCardDto::From(variant.skin, CategoryType::Npc, _prices));
        }
        return category;
    };
    _categoryFactories[CategoryType::NpcHair] =
        [this, &content](int section) -> std::optional<CustomizationCategory> {
        const NpcEntry* npc = FindByIndex(content.npcCustomizedData, section);
        if (!npc) {
            return std::nullopt;
        }
        return CustomizationCategory{BuildCards(All(npc->customHairs), CategoryType::NpcHair), "npcHair",
                                     CategoryType::NpcHair};
    };
}

CustomizationCategory* CustomizationModel::FindCategory(CategoryType type) {
    auto found = std::find_if(_items.begin(), _items.end(), [type](const CustomizationCategory& category) {
        return category.categoryId == type;
    });
    return found == _items.end() ? nullptr : &*found;
}

const CustomizationCategory* CustomizationModel::FindCategory(CategoryType type) const {
    // The cast is sound because the other overload only searches, and the result is handed back as
    // const.
    return const_cast<CustomizationModel*>(this)->FindCategory(type);
}

const ItemToCustomizationCardDto* CustomizationModel::GetItemCard(CategoryType type, int itemId) const {
    const CustomizationCategory* category = FindCategory(type);
    if (!category) {
        return nullptr;
    }
    // Returns the first card with the id, or null when the category or card is absent. The pointer
    // refers into _items, so it lives no longer than the model.
    auto found =
        std::find_if(category->cards.begin(), category->cards.end(),
                     [itemId](const ItemToCustomizationCardDto& card) { return card.itemId == itemId; });
    return found == category->cards.end() ? nullptr : &*found;
}

const ItemToCustomizationCardDto*
CustomizationModel::FindIndex(const ItemToCustomizationCardDto& cardDto) const {
    return GetItemCard(cardDto.category, cardDto.itemId);
}

// Returns the chosen items that still have to be paid for, at most one per tab.
std::vector<ItemToCustomizationCardDto> CustomizationModel::GetPaidItems(const ItemIndexes& itemIds) const {
    std::vector<ItemToCustomizationCardDto> unpaid;
    for (const CustomizationCategory& category : _items) {
        const ItemToCustomizationCardDto* chosen =
            GetItemCard(category.categoryId, itemIds[Slot(category.categoryId)]);
        // A choice without a card counts as nothing to pay. A worn crystal dress not yet bought is
        // returned; once BuyItem has marked it, or if it is free, it is not.
        if (chosen && !chosen->isBought && chosen->currency != Currency::Free) {
            unpaid.push_back(*chosen);
        }
    }
    return unpaid;
}

// Only marks the card as owned, so that GetPaidItems stops listing it; it neither charges nor
// writes to the user record. Marking a card twice changes nothing.
void CustomizationModel::BuyItem(CategoryType type, int itemId) {
    CustomizationCategory* category = FindCategory(type);
    if (!category) {
        engine::Log::Error(fmt::format("varmo - buyItem: Category '{0}' not found.", CategoryName(type)));
        HideDarkenedLoader();
        return;
    }
    auto found =
        std::find_if(category->cards.begin(), category->cards.end(),
                     [itemId](const ItemToCustomizationCardDto& card) { return card.itemId == itemId; });
    if (found == category->cards.end()) {
        engine::Log::Error(fmt::format("varmo - buyItem: Item with ID '{0}' not found in category '{1}'.",
                                       itemId, CategoryName(type)));
        HideDarkenedLoader();
        return;
    }
    found->isBought = true;
    engine::Log::Info(
        fmt::format("varmo - buyItem: Bought '{0}' item with ID {1}.", CategoryName(type), itemId));
}

} // namespace varmo
