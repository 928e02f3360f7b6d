#pragma once

#include "game/model/Currency.h"
#include "game/model/HairColorVariant.h"
#include "game/stage/CategoryType.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
} // namespace engine

namespace varmo {

struct AccessoryEntry;
struct CosmeticEntry;
struct DressEntry;
struct HairstyleEntry;
struct SkinEntry;

// One card of the look editor: a look entry of one tab with its pictures and its price.
struct ItemToCustomizationCardDto {
    // The crystal price of an entry in a price column, in decimal; none when it is not priced.
    using PriceLookup =
        std::function<std::optional<std::string>(const CosmeticEntry& entry, int priceColumn)>;

    int itemId = 0; // the entry's look item index
    std::shared_ptr<engine::Sprite> sprite;
    // The face (skin), the hair back (hairstyle) or the shop picture (accessory).
    std::shared_ptr<engine::Sprite> additionalSprite;
    int additionalInfo = 0; // an accessory's sorting order
    std::vector<HairColorVariant> hairColors;
    Currency currency = Currency::Free;
    // Empty when the entry has no valid price: such a card cannot be bought.
    std::string price;
    CategoryType category = CategoryType::NoHairBack;
    bool isBought = false;

    // The crystals the card costs; none when its price is missing or not a positive whole number.
    std::optional<int> CrystalPrice() const;

    // One card per entry kind; pictures are looked up in the open chapter's decoded set.
    static ItemToCustomizationCardDto From(const SkinEntry& entry, CategoryType category,
                                           const PriceLookup& prices);
    static ItemToCustomizationCardDto From(const DressEntry& entry, CategoryType category,
                                           const PriceLookup& prices);
    static ItemToCustomizationCardDto From(const AccessoryEntry& entry, CategoryType category,
                                           const PriceLookup& prices);
    static ItemToCustomizationCardDto From(const HairstyleEntry& entry, CategoryType category,
                                           const PriceLookup& prices);
};

} // namespace varmo
