/*
 * Loads one price list per item kind, then answers lookups from memory by kind and rarity. Before
 * a load succeeds, lookups find no price.
 */
#include "game/extensions/CosmeticPriceTable.h"

#include "game/backend/DatabaseValue.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/FormatError.h"

#include <array>
#include <fmt/format.h>

namespace varmo {

engine::Task<> CosmeticPriceTable::LoadItemPricesAsync(platform::DatabaseReference priceTableRegion) {
    const platform::DataSnapshot snapshot = co_await priceTableRegion.Child(ItemPricesKey).GetValueAsync();
    // Cleared only once the read has succeeded, so a failed read keeps the earlier prices.
    _itemPrices.clear();
    const nlohmann::json& prices = snapshot.Value();
    // The position here is the table index callers pass: 1 selects the "hair" list.
    constexpr std::array<std::string_view, 3> tableKeys{DressKey, HairKey, AccessoriesKey};
    for (std::size_t tableIndex = 0; tableIndex < tableKeys.size(); ++tableIndex) {
        auto found = prices.find(tableKeys[tableIndex]);
        if (found == prices.end()) {
            throw FormatError(
                fmt::format("the price table has no item prices \"{0}\"", tableKeys[tableIndex]));
        }
        _itemPrices[static_cast<int>(tableIndex)] =
            DataConvertExtentions::BarredStringToIntArray(DatabaseValue::ToText(*found));
    }
}

std::optional<std::string> CosmeticPriceTable::GetItemPrice(const CosmeticEntry& item, int tableIndex) const {
    auto table = _itemPrices.find(tableIndex);
    // The unsigned cast makes a negative rarity huge, so one bound check covers both ends. With
    // "10|20|30", rarity 2 gives "30" and 3 gives none.
    const auto rarity = static_cast<std::size_t>(item.rarity);
    if (table == _itemPrices.end() || rarity >= table->second.size()) {
        return std::nullopt;
    }
    return std::to_string(table->second[rarity]);
}

} // namespace varmo
