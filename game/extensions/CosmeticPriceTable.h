#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/async/Task.h"
#include "game/model/CosmeticEntry.h"
#include "platform/database/DatabaseReference.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varmo {

// The crystal prices of look items, by item kind (table index) and rarity, read from the hosted price table
// once at start-up so that prices change without a new build. An item the table does not price cannot be
// bought: a missing or short table never makes an item free.
class CosmeticPriceTable : public engine::AsyncOwner {
public:
    static constexpr std::string_view ItemPricesKey = "itemPrices";
    // Table 0: dresses and skins, 1: hairstyles, 2: accessories; one child of itemPrices each.
    static constexpr std::string_view DressKey = "dress";
    static constexpr std::string_view HairKey = "hair";
    static constexpr std::string_view AccessoriesKey = "accessories";

    // Reads the region node's itemPrices once; each child is a barred int list of prices by rarity.
    // Fails on a failed read, an absent child or a malformed list; the tables read before then are kept.
    engine::Task<> LoadItemPricesAsync(platform::DatabaseReference priceTableRegion);

    // The price at the item's rarity in that table, in decimal; none when the table or the rarity is not
    // priced (not loaded, absent or too short), which callers treat as not purchasable.
    std::optional<std::string> GetItemPrice(const CosmeticEntry& item, int tableIndex) const;

private:
    std::map<int, std::vector<int>> _itemPrices;
};

} // namespace varmo
