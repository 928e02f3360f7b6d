/*
 * Checks how a price table turns barred lists from the database into the price of one cosmetic
 * item. Load seeds the in-memory backend and then awaits the table's own read, so a read that
 * fails surfaces as an exception from Load. A price is then asked for by the item's rarity and a
 * table number: 0 answers from the dress list, 1 from hair and 2 from accessories. gtest builds a
 * fresh fixture for each test, so the table starts out unread.
 */
#include "game/extensions/CosmeticPriceTable.h"

#include "game/extensions/FormatError.h"
#include "game/model/AccessoryEntry.h"
#include "game/model/DressEntry.h"
#include "game/model/HairstyleEntry.h"
#include "game/model/SkinEntry.h"
#include "game/support/BackendHarness.h"
#include "platform/database/DatabaseException.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace varmo {
namespace {

template <class Entry> Entry Item(ItemRarity rarity) {
    Entry entry;
    entry.rarity = rarity;
    entry.currency = Currency::Crystal;
    return entry;
}

class CosmeticPriceTableTest : public ::testing::Test {
protected:
    void Load(const nlohmann::json& itemPrices) {
        bench.memory->Seed("priceTable/US/itemPrices", itemPrices);
        bench.Await(table.LoadItemPricesAsync(bench.Root().Child("priceTable/US")));
    }

    test::BackendHarness bench;
    CosmeticPriceTable table;
};

TEST_F(CosmeticPriceTableTest, PricesAnItemByItsTableAndRarity) {
    Load({{"dress", "5|10|15|20|25"}, {"hair", "1|2|3|4|5"}, {"accessories", "7|8|9|10|11"}});
    // The rarity picks the position in the list: Rare takes the third piece of 5|10|15|20|25,
    // which is 15. A skin and a dress share table 0.
    EXPECT_EQ(table.GetItemPrice(Item<SkinEntry>(ItemRarity::Rare), 0), "15");
    EXPECT_EQ(table.GetItemPrice(Item<DressEntry>(ItemRarity::Easy), 0), "5");
    EXPECT_EQ(table.GetItemPrice(Item<HairstyleEntry>(ItemRarity::Legendary), 1), "5");
    EXPECT_EQ(table.GetItemPrice(Item<AccessoryEntry>(ItemRarity::Unusual), 2), "8");
    // Table 3 has no list behind it, so even the lowest rarity gets no price.
    EXPECT_EQ(table.GetItemPrice(Item<DressEntry>(ItemRarity::Easy), 3), std::nullopt);
}

TEST_F(CosmeticPriceTableTest, NothingIsPricedBeforeTheTableIsRead) {
    EXPECT_EQ(table.GetItemPrice(Item<DressEntry>(ItemRarity::Easy), 0), std::nullopt);
}

TEST_F(CosmeticPriceTableTest, AShortListLeavesTheRaritiesBeyondItUnpriced) {
    // The accessories value is a JSON number here and is read like the one-piece list "12". The
    // empty hair text prices nothing, yet does not fail the load.
    Load({{"dress", "5|10"}, {"hair", ""}, {"accessories", 12}});
    EXPECT_EQ(table.GetItemPrice(Item<DressEntry>(ItemRarity::Unusual), 0), "10");
    EXPECT_EQ(table.GetItemPrice(Item<DressEntry>(ItemRarity::Rare), 0), std::nullopt);
    EXPECT_EQ(table.GetItemPrice(Item<HairstyleEntry>(ItemRarity::Easy), 1), std::nullopt);
    EXPECT_EQ(table.GetItemPrice(Item<AccessoryEntry>(ItemRarity::Easy), 2), "12");
}

TEST_F(CosmeticPriceTableTest, AnAbsentListFailsTheLoadAndLeavesItsTableUnpriced) {
    // The lists are taken in the order dress, hair, accessories. The absent hair list stops the
    // load midway: the dress prices already read stay, and the accessories are not reached
    // although their list is present.
    EXPECT_THROW(Load({{"dress", "5|10|15|20|25"}, {"accessories", "7|8|9|10|11"}}), FormatError);
    EXPECT_EQ(table.GetItemPrice(Item<DressEntry>(ItemRarity::Easy), 0), "5");
    EXPECT_EQ(table.GetItemPrice(Item<HairstyleEntry>(ItemRarity::Easy), 1), std::nullopt);
    EXPECT_EQ(table.GetItemPrice(Item<AccessoryEntry>(ItemRarity::Easy), 2), std::nullopt);
}

TEST_F(CosmeticPriceTableTest, AFailedReadPricesNothing) {
    // The failure is set on priceTable, a parent of the path that Load reads, and still strikes
    // that read.
    bench.database->Fail({platform::DatabasePath::Parse("priceTable"), platform::DatabaseCall::GetValue});
    EXPECT_THROW(Load({{"dress", "5|10|15|20|25"}, {"hair", "1"}, {"accessories", "1"}}),
                 platform::DatabaseException);
    EXPECT_EQ(table.GetItemPrice(Item<DressEntry>(ItemRarity::Easy), 0), std::nullopt);
}

} // namespace
} // namespace varmo
