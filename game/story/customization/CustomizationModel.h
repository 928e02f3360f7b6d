#pragma once

#include "game/stage/CategoryType.h"
#include "game/story/customization/CustomizationCategory.h"
#include "game/story/customization/CustomizationType.h"
#include "game/story/customization/ItemToCustomizationCardDto.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace varmo {

// The cards of one opening of the look editor, grouped by tab. It decides from the chapter's content lists
// which entries become cards and in which order, finds cards for the editor, lists the chosen cards that
// still have to be paid for and remembers what was bought while the editor is open.
class CustomizationModel {
public:
    using ItemIndexes = std::array<int, categoryCount>;

    // section: the section of a mandatory customization, the event id of an event one, the NPC's position in
    // the customisable NPC list for an NPC one, 0 otherwise. Prices come from the facade unless given.
    CustomizationModel(const std::vector<CategoryType>& categories, int section, CustomizationType type,
                       ItemToCustomizationCardDto::PriceLookup prices = FacadePrices());

    // The facade's price lookup; no price at all while there is no facade.
    static ItemToCustomizationCardDto::PriceLookup FacadePrices();

    // The entries of one tab that become cards, in card order, each once. customizationId is the section of
    // the last mandatory customization (used by the casual order).
    template <class Entry>
    static std::vector<const Entry*>
    ChooseItemsForCards(const std::vector<Entry>& chapterItems, const std::vector<Entry>& shopItems,
                        CustomizationType type, int section, int customizationId);

    const std::vector<CustomizationCategory>& GetCategoryItems() const { return _items; }
    // The first card with the id in the first tab of the type; null when either is missing.
    const ItemToCustomizationCardDto* GetItemCard(CategoryType type, int itemId) const;
    // The model's own card with the category and id of the given one.
    const ItemToCustomizationCardDto* FindIndex(const ItemToCustomizationCardDto& cardDto) const;
    // The chosen cards still to be paid for, in tab order: itemIds holds one look item index per slot.
    std::vector<ItemToCustomizationCardDto> GetPaidItems(const ItemIndexes& itemIds) const;
    // Marks a card bought for the rest of the customization.
    void BuyItem(CategoryType type, int itemId);

    int section() const { return _section; }

private:
    using CategoryFactory = std::function<std::optional<CustomizationCategory>(int section)>;

    void RegisterFactories();
    template <class Entry>
    std::vector<ItemToCustomizationCardDto> BuildCards(const std::vector<const Entry*>& entries,
                                                       CategoryType category) const;
    template <class Entry>
    CustomizationCategory OrderedCategory(const std::vector<Entry>& chapterItems,
                                          const std::vector<Entry>& shopItems, int section,
                                          CategoryType category, const char* name) const;
    CustomizationCategory* FindCategory(CategoryType type);
    const CustomizationCategory* FindCategory(CategoryType type) const;

    std::vector<CustomizationCategory> _items;
    std::map<CategoryType, CategoryFactory> _categoryFactories;
    CustomizationType _customizationType;
    int _section;
    ItemToCustomizationCardDto::PriceLookup _prices;
};

} // namespace varmo
