/*
 * Checks the bundled default data and the translation table for the keys and rows they must hold.
 * Each test loads one JSON document through its record type, then looks for repeated and missing
 * keys. Expectations are mostly non-fatal, so one run reports several gaps at once.
 */
#include "game/datasets/DefaultBookData.h"
#include "game/datasets/DefaultUserData.h"
#include "game/model/ContentDocument.h"
#include "game/model/TranslateLine.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace varmo {
namespace {

const std::filesystem::path DataFolder = std::filesystem::path(VARMO_TEST_CONTENT_DIR) / "data";

// Reports each repeat by name and still returns the set, so callers can go on with the keys found.
std::set<std::string> UniqueKeys(const std::vector<DefaultDataItem>& items) {
    std::set<std::string> keys;
    for (const DefaultDataItem& item : items) {
        // The second part of insert's result is false when the key was already there.
        EXPECT_TRUE(keys.insert(item.key).second) << "repeated key " << item.key;
    }
    return keys;
}

// Works in one direction only: keys beyond the expected ones are accepted, so new defaults do not
// break these tests.
void ExpectContains(const std::set<std::string>& keys, const std::vector<std::string>& expected) {
    for (const std::string& key : expected) {
        EXPECT_TRUE(keys.contains(key)) << "missing default " << key;
    }
}

TEST(DefaultContent, UserDataNamesEveryGlobalEntryAndTimer) {
    const auto defaults = ContentDocument::Load<DefaultUserData>(DataFolder / "DefaultUserData.json");
    std::set<std::string> data = UniqueKeys(defaults.data);
    std::set<std::string> timers = UniqueKeys(defaults.timers);
    ExpectContains(data, {"crystal", "lamp", "freeLamp", "spentCrystal", "cashbackGet", "rewardDailyCount",
                          "rewardDailyTaken", "masterId", "slaveCrystal", "mixpanelId", "email", "exist"});
    ExpectContains(
        timers, {"timer30m", "timer24h", "stories24h", "cashback24h", "quiz24h", "freeLamp3h", "freeLamp6h"});
    // The two lists must not overlap, though each is already free of repeats in itself.
    for (const std::string& key : timers) {
        EXPECT_FALSE(data.contains(key)) << key << " is both a data and a timer key";
    }
}

TEST(DefaultContent, BookDataNamesEveryPerBookEntryAndOneAnswerListPerChapter) {
    const auto defaults = ContentDocument::Load<DefaultBookData>(DataFolder / "DefaultBookData.json");
    ExpectContains(UniqueKeys(defaults.data),
                   {"chapter",          "subchapters",     "favorite",     "restarted",
                    "playerName",       "items",           "npc",          "npcHairs",
                    "dresses",          "dressesShop",     "hairs",        "hairsShop",
                    "accessories",      "accessoriesShop", "eventDresses", "eventHairs",
                    "eventAccessories", "eDPaid",          "eHPaid",       "eAPaid",
                    "inventory",        "inventoryPaid",   "knowledge",    "mcStats",
                    "npcStats",         "cnpcStats",       "trigger",      "rating",
                    "rewardedChapter"});
    // Answer lists have to stand in chapter order without gaps, counted from 0: the third one must
    // have key 2.
    for (std::size_t chapter = 0; chapter < defaults.answers.size(); ++chapter) {
        EXPECT_EQ(defaults.answers[chapter].key, static_cast<int>(chapter));
    }
    // The loop above passes for an empty list, so emptiness is checked separately.
    EXPECT_FALSE(defaults.answers.empty());
}

TEST(DefaultContent, TranslationTableHasOneRowPerKeyWithAllThreeLanguages) {
    const auto lines = ContentDocument::Load<std::vector<TranslateLine>>(DataFolder / "TranslateData.json");
    // Fatal, as an empty table would pass the row checks without testing anything.
    ASSERT_FALSE(lines.empty());
    std::set<std::string> keys;
    for (const TranslateLine& line : lines) {
        EXPECT_TRUE(keys.insert(line.keyText).second) << "repeated key " << line.keyText;
        // The Russian text serves as the key itself, so the two must change together.
        EXPECT_EQ(line.russianText, line.keyText);
        EXPECT_FALSE(line.englishText.empty()) << line.keyText;
        EXPECT_FALSE(line.spanishText.empty()) << line.keyText;
    }
}

} // namespace
} // namespace varmo
