/*
 * Checks how NpcEntry::MergeFrom folds one entry into another: dresses are appended, variants are
 * paired by position, and the source gives up what was merged. The builders Dress and Variant fill
 * in just the fields a test compares, and Names reduces a list to its names so that one comparison
 * covers both content and order. The second test covers an entry merged into itself.
 */
#include "game/model/NpcEntry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varmo {
namespace {

DressEntry Dress(std::string name) {
    DressEntry dress;
    dress.name = std::move(name);
    return dress;
}

NpcVariant Variant(std::vector<EmotionEnum> emotions, std::vector<std::string> hairs) {
    NpcVariant variant;
    for (EmotionEnum type : emotions) {
        variant.skin.emotions.push_back(Emotion{type, ""});
    }
    for (std::string& hair : hairs) {
        HairstyleEntry hairstyle;
        hairstyle.name = std::move(hair);
        variant.hairs.push_back(std::move(hairstyle));
    }
    return variant;
}

std::vector<std::string> Names(const auto& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        names.push_back(entry.name);
    }
    return names;
}

// Variants pair by index: the target has three and the source two, so 0 and 1 merge and variant 2
// keeps its single emotion.
TEST(NpcEntryMerge, MovesLookItemsAndMergesOnlyTheSharedVariants) {
    NpcEntry target;
    target.dresses = {Dress("coat")};
    target.variants = {Variant({EmotionEnum::Normal}, {"short"}), Variant({}, {}),
                       Variant({EmotionEnum::Sad}, {})};
    NpcEntry source;
    source.dresses = {Dress("gown"), Dress("cape")};
    source.variants = {Variant({EmotionEnum::Smile}, {"long"}), Variant({EmotionEnum::Cry}, {"bun"})};

    target.MergeFrom(source);

    EXPECT_EQ(Names(target.dresses), (std::vector<std::string>{"coat", "gown", "cape"}));
    EXPECT_TRUE(source.dresses.empty());
    ASSERT_EQ(target.variants.size(), 3u);
    EXPECT_EQ(Names(target.variants[0].hairs), (std::vector<std::string>{"short", "long"}));
    ASSERT_EQ(target.variants[0].skin.emotions.size(), 2u);
    EXPECT_EQ(target.variants[0].skin.emotions[1].type, EmotionEnum::Smile);
    EXPECT_EQ(Names(target.variants[1].hairs), (std::vector<std::string>{"bun"}));
    EXPECT_EQ(target.variants[2].skin.emotions.size(), 1u);
    // The merged lists leave the source empty, so a caller cannot go on reading them there after a
    // merge.
    EXPECT_TRUE(source.variants[0].hairs.empty());
    EXPECT_TRUE(source.variants[1].skin.emotions.empty());
}

TEST(NpcEntryMerge, MergingIntoItselfChangesNothing) {
    NpcEntry entry;
    entry.dresses = {Dress("coat")};
    entry.variants = {Variant({EmotionEnum::Normal}, {"short"})};

    // Without a guard, appending an entry to itself would double "coat" or empty the list being
    // read.
    entry.MergeFrom(entry);

    EXPECT_EQ(Names(entry.dresses), std::vector<std::string>{"coat"});
    EXPECT_EQ(Names(entry.variants[0].hairs), std::vector<std::string>{"short"});
    EXPECT_EQ(entry.variants[0].skin.emotions.size(), 1u);
}

} // namespace
} // namespace varmo
