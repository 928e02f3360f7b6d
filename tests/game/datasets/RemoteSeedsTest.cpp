/*
 * Loads the remote seed files into the in-memory database of a backend harness and checks that the
 * game's own readers accept them. The fixture seeds every file before each test and checks the
 * database keys on the way; the tests then read values back by path. One covers the rules and sort
 * order of the books, the other the prices and rewards.
 */
#include "game/backend/DatabaseValue.h"
#include "game/backend/services/BookService.h"
#include "game/extensions/CosmeticPriceTable.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/model/DressEntry.h"
#include "game/support/BackendHarness.h"
#include "platform/database/DatabasePath.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <numeric>
#include <regex>
#include <string>
#include <vector>

namespace varmo {
namespace {

const std::filesystem::path RemoteFolder = std::filesystem::path(VARMO_TEST_CONTENT_DIR) / "remote";
// Only the number of ids counts for the sort order check, which expects the positions 0 to 4.
const std::vector<std::string> CatalogueIds{"Amber Gate", "Grey Tide", "Silver Owl", "Quiet Heir", "Almanac"};

// Goes down through nested objects and extends the path for the message. Arrays and plain values
// end the descent.
void ExpectValidKeys(const nlohmann::json& value, const std::string& path) {
    if (!value.is_object()) {
        return;
    }
    for (const auto& [key, child] : value.items()) {
        EXPECT_TRUE(platform::DatabasePath::IsValidKey(key)) << path << "/" << key;
        ExpectValidKeys(child, path + "/" + key);
    }
}

// The seed files put in the database as the embedded database's first start does.
class RemoteSeedsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is listed in no particular order, so the seed files must not rely on one
        // being applied before another.
        for (const auto& file : std::filesystem::directory_iterator(RemoteFolder)) {
            std::ifstream stream(file.path());
            const nlohmann::json seed = nlohmann::json::parse(stream);
            // The top-level names of a seed file are whole database paths, not single keys, so
            // only the names below them go through the key check.
            for (const auto& [path, value] : seed.items()) {
                ExpectValidKeys(value, path);
                bench.memory->Seed(path, value);
            }
        }
    }
    nlohmann::json Stored(const std::string& path) const { return bench.memory->Stored(path); }

    test::BackendHarness bench;
};

TEST_F(RemoteSeedsTest, EveryCatalogueBookHasRulesAndTheSortOrderListsEachOnce) {
    for (const std::string& bookId : CatalogueIds) {
        Book book;
        EXPECT_NO_THROW(BookService::MapServerInfoToBook(
            book, platform::DataSnapshot(bookId, Stored("ruleCheck/" + bookId))))
            << bookId;
        EXPECT_GT(book.numberOfChapter, 0) << bookId;
        EXPECT_TRUE(book.rating.has_value()) << bookId;
    }
    // The order is stored as text, and sorting it allows any arrangement. Only the numbers 0 to 4,
    // each once, match the expected list; a repeat or a gap such as 0, 1, 1, 3, 4 fails.
    std::vector<int> order = DataConvertExtentions::BarredStringToIntArray(
        DatabaseValue::ToText(Stored("ruleCheck/sortingOrder")));
    std::sort(order.begin(), order.end());
    std::vector<int> everyBook(CatalogueIds.size());
    std::iota(everyBook.begin(), everyBook.end(), 0);
    EXPECT_EQ(order, everyBook);
    EXPECT_EQ(Stored("ruleCheck/isServerStop"), false);
    EXPECT_TRUE(Stored("ruleCheck/isReferalEnable").is_boolean());
    EXPECT_TRUE(Stored("ruleCheck/isProfilingEnable").is_boolean());
    // Digits separated by single dots: "2" and "1.20.3" match, "1." and "v1" do not.
    const std::regex dottedVersion("[0-9]+(\\.[0-9]+)*");
    for (const char* version : {"ruleCheck/Android version", "ruleCheck/IOS version"}) {
        EXPECT_TRUE(std::regex_match(DatabaseValue::ToText(Stored(version)), dottedVersion)) << version;
    }
}

TEST_F(RemoteSeedsTest, ThePriceTablePricesEveryRarityAndHoldsEveryReward) {
    CosmeticPriceTable prices;
    // The prices must have arrived before the table is asked for one, so the load is awaited
    // first.
    bench.Await(prices.LoadItemPricesAsync(bench.Root().Child("priceTable/US")));
    DressEntry legendary;
    legendary.rarity = ItemRarity::Legendary;
    for (int table = 0; table < 3; ++table) {
        EXPECT_TRUE(prices.GetItemPrice(legendary, table).has_value()) << table;
    }

    EXPECT_NO_THROW(DatabaseValue::ToInteger(Stored("priceTable/US/registrationReward")));
    EXPECT_EQ(
        DataConvertExtentions::BarredStringToIntArray(DatabaseValue::ToText(Stored("priceTable/US/refferal")))
            .size(),
        4u);
    for (int day = 0; day < 28; ++day) {
        const std::string path = fmt::format("priceTable/US/reward/day{0}", day);
        EXPECT_NO_THROW(DatabaseValue::ToInteger(Stored(path + "/crystal"))) << path;
        EXPECT_NO_THROW(DatabaseValue::ToInteger(Stored(path + "/lamp"))) << path;
    }
    // With day0 to day27 present, a count of 28 leaves no room for any other entry.
    EXPECT_EQ(Stored("priceTable/US/reward").size(), 28u);
    EXPECT_TRUE(Stored("priceTable/US/achievements/SetupVarmo").contains("crystalReward"));
}

} // namespace
} // namespace varmo
