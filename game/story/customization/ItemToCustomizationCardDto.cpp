/*
 * Turns look entries into cards for the look editor. Each From overload first lets Common fill the
 * fields that every entry kind shares, including the price text from its column, and then adds the
 * pictures and extras of its own kind. The price stays text on the card, and CrystalPrice parses
 * it anew on each call.
 */
#include "game/story/customization/ItemToCustomizationCardDto.h"

#include "game/model/AccessoryEntry.h"
#include "game/model/DressEntry.h"
#include "game/model/HairstyleEntry.h"
#include "game/model/SkinEntry.h"
#include "game/story/NodeParser.h"

#include <charconv>

namespace varmo {
namespace {

// The price columns of the cosmetic price table.
constexpr int DressAndSkinPrices = 0;
constexpr int HairPrices = 1;
constexpr int AccessoryPrices = 2;

ItemToCustomizationCardDto Common(const CosmeticEntry& entry, CategoryType category, int priceColumn,
                                  const ItemToCustomizationCardDto::PriceLookup& prices) {
    ItemToCustomizationCardDto card;
    card.itemId = entry.index;
    card.currency = entry.currency;
    card.category = category;
    card.isBought = entry.isBought;
    // Money items are owned by every reader: nothing to price.
    if (entry.currency == Currency::Money) {
        card.isBought = true;
    } else if (prices) {
        // A missing lookup and a lookup without an answer both leave the price empty, which
        // CrystalPrice reports as none.
        card.price = prices(entry, priceColumn).value_or(std::string());
    }
    return card;
}

} // namespace

// The whole text has to be one number: "120" gives 120, while "12.5" stops at the dot and "120 "
// at the space, so both give none. A value too large for int sets the error and gives none as
// well.
std::optional<int> ItemToCustomizationCardDto::CrystalPrice() const {
    int value = 0;
    const char* end = price.data() + price.size();
    const auto [stop, error] = std::from_chars(price.data(), end, value);
    if (price.empty() || error != std::errc() || stop != end || value <= 0) {
        return std::nullopt;
    }
    return value;
}

ItemToCustomizationCardDto ItemToCustomizationCardDto::From(const SkinEntry& entry, CategoryType category,
                                                            const PriceLookup& prices) {
    ItemToCustomizationCardDto card = Common(entry, category, DressAndSkinPrices, prices);
    card.sprite = NodeParser::FindSprite(entry.sprite);
    // The first emotion serves as the face; a skin without emotions keeps a null second picture.
    if (!entry.emotions.empty()) {
        card.additionalSprite = NodeParser::FindSprite(entry.emotions.front().sprite);
    }
    return card;
}

ItemToCustomizationCardDto ItemToCustomizationCardDto::From(const DressEntry& entry, CategoryType category,
                                                            const PriceLookup& prices) {
    ItemToCustomizationCardDto card = Common(entry, category, DressAndSkinPrices, prices);
    card.sprite = NodeParser::FindSprite(entry.sprite);
    return card;
}

ItemToCustomizationCardDto ItemToCustomizationCardDto::From(const AccessoryEntry& entry,
                                                            CategoryType category,
                                                            const PriceLookup& prices) {
    ItemToCustomizationCardDto card = Common(entry, category, AccessoryPrices, prices);
    card.sprite = NodeParser::FindSprite(entry.sprite);
    card.additionalSprite = NodeParser::FindSprite(entry.shopSprite);
    card.additionalInfo = static_cast<int>(entry.sortingOrder);
    return card;
}

ItemToCustomizationCardDto ItemToCustomizationCardDto::From(const HairstyleEntry& entry,
                                                            CategoryType category,
                                                            const PriceLookup& prices) {
    ItemToCustomizationCardDto card = Common(entry, category, HairPrices, prices);
    // The first colour stands for the hairstyle on its card. Without colours both pictures stay
    // null and the colour list is empty.
    if (!entry.hairColors.empty()) {
        card.sprite = NodeParser::FindSprite(entry.hairColors.front().sprite);
        card.additionalSprite = NodeParser::FindSprite(entry.hairColors.front().backSprite);
    }
    card.hairColors = entry.hairColors;
    return card;
}

} // namespace varmo
