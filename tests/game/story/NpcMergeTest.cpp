/*
 * Checks how NpcMerge::Run folds addition entries into the characters they refer to, in both the
 * plain and the customisable list. The helpers at the top build small entries and flatten the
 * results into lists of strings, so one comparison covers content and order. Two tests follow what
 * is moved and what stays behind. A parameterised suite then covers input that must be refused
 * with a ContentFormatError naming the list and the entry.
 */
#include "game/model/ContentFormatError.h"
#include "game/story/loading/NpcMerge.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace varmo {
namespace {

Emotion Face(EmotionEnum type, std::string sprite) {
    Emotion emotion;
    emotion.type = type;
    emotion.sprite = std::move(sprite);
    return emotion;
}

HairstyleEntry Hair(std::string name) {
    HairstyleEntry hair;
    hair.name = std::move(name);
    return hair;
}

NpcVariant Variant(std::vector<Emotion> emotions, std::vector<HairstyleEntry> hairs) {
    NpcVariant variant;
    variant.skin.emotions = std::move(emotions);
    variant.hairs = std::move(hairs);
    return variant;
}

NpcEntry Npc(std::string name, int index, std::vector<NpcVariant> variants) {
    NpcEntry npc;
    npc.name = std::move(name);
    npc.index = index;
    npc.variants = std::move(variants);
    return npc;
}

// What makes an entry an addition is the Self reference type together with referenceId. In the
// accepted merges below referenceId is 0, and the target has index 0 and also stands first in its
// list.
NpcEntry Addition(std::string name, int index, int referenceId, std::vector<NpcVariant> variants) {
    NpcEntry npc = Npc(std::move(name), index, std::move(variants));
    npc.referenceType = NpcReferenceTypeEnum::Self;
    npc.referenceId = referenceId;
    return npc;
}

// Works for whatever entry type has a name, so characters, hairs, dresses and accessories share
// it. Order is kept, which lets the tests check that moved items land after the target's own.
template <class Entry> std::vector<std::string> Names(const std::vector<Entry>& entries) {
    std::vector<std::string> names;
    for (const Entry& entry : entries) {
        names.push_back(entry.name);
    }
    return names;
}

std::vector<std::string> Sprites(const std::vector<Emotion>& emotions) {
    std::vector<std::string> sprites;
    for (const Emotion& emotion : emotions) {
        sprites.push_back(emotion.sprite);
    }
    return sprites;
}

// The target starts with one variant and a coat, the addition with two variants, glasses and a
// custom hair. After the merge the target's first variant has YanNormal then YanSmile, and hairs
// short then long. The coat must survive although the addition brings no dresses.
TEST(NpcMerge, PlainAdditionWithoutDressesMovesItsFirstVariantAndAccessoriesOnly) {
    std::vector<NpcEntry> plain;
    plain.push_back(Npc("yan", 0, {Variant({Face(EmotionEnum::Normal, "YanNormal")}, {Hair("short")})}));
    plain.back().dresses.push_back(DressEntry{});
    plain.back().dresses.back().name = "coat";
    // A bystander between target and addition, without variants: the merge has to accept it and
    // leave it in its place.
    plain.push_back(Npc("mira", 1, {}));
    plain.push_back(Addition("yan more", 2, 0,
                             {Variant({Face(EmotionEnum::Smile, "YanSmile")}, {Hair("long")}),
                              Variant({Face(EmotionEnum::Sad, "YanSad")}, {})}));
    plain.back().accessories.push_back(AccessoryEntry{});
    plain.back().accessories.back().name = "glasses";
    plain.back().customHairs.push_back(Hair("custom"));
    std::vector<NpcEntry> customised;

    NpcMerge::Run(plain, customised);

    // The addition is emptied but not erased, so the entries after a target keep their positions
    // in the list.
    ASSERT_EQ(Names(plain), (std::vector<std::string>{"yan", "mira", "yan more"}));
    const NpcEntry& target = plain[0];
    EXPECT_EQ(Sprites(target.variants[0].skin.emotions), (std::vector<std::string>{"YanNormal", "YanSmile"}));
    EXPECT_EQ(Names(target.variants[0].hairs), (std::vector<std::string>{"short", "long"}));
    EXPECT_EQ(Names(target.dresses), (std::vector<std::string>{"coat"}));
    EXPECT_EQ(Names(target.accessories), (std::vector<std::string>{"glasses"}));
    EXPECT_TRUE(target.customHairs.empty());

    // The lists were moved and not copied: what the target gained is gone from here.
    const NpcEntry& addition = plain[2];
    EXPECT_TRUE(addition.variants[0].skin.emotions.empty());
    EXPECT_TRUE(addition.variants[0].hairs.empty());
    EXPECT_TRUE(addition.accessories.empty());
    // Plain characters take only the first variant; custom hairs belong to customisable ones.
    EXPECT_EQ(Sprites(addition.variants[1].skin.emotions), (std::vector<std::string>{"YanSad"}));
    EXPECT_EQ(Names(addition.customHairs), (std::vector<std::string>{"custom"}));
}

// Variants are paired by position: the addition's variant 0 goes into the target's variant 0 and
// its variant 1 into variant 1. The sprite and hair names carry the variant number, so a crossed
// pair would show up in the comparison. Custom hairs move too, unlike in the plain list.
TEST(NpcMerge, CustomisableAdditionMovesEveryVariantIntoTheSamePosition) {
    std::vector<NpcEntry> plain;
    std::vector<NpcEntry> customised;
    customised.push_back(Npc("kai", 0,
                             {Variant({Face(EmotionEnum::Normal, "Kai0Normal")}, {Hair("kai0")}),
                              Variant({Face(EmotionEnum::Normal, "Kai1Normal")}, {Hair("kai1")})}));
    customised.push_back(Addition("kai more", 1, 0,
                                  {Variant({Face(EmotionEnum::Smile, "Kai0Smile")}, {Hair("kai0b")}),
                                   Variant({Face(EmotionEnum::Smile, "Kai1Smile")}, {Hair("kai1b")})}));
    customised.back().customHairs.push_back(Hair("braid"));

    NpcMerge::Run(plain, customised);

    const NpcEntry& target = customised[0];
    EXPECT_EQ(Sprites(target.variants[0].skin.emotions), (std::vector<std::string>{"Kai0Normal", "Kai0Smile"}));
    EXPECT_EQ(Sprites(target.variants[1].skin.emotions), (std::vector<std::string>{"Kai1Normal", "Kai1Smile"}));
    EXPECT_EQ(Names(target.variants[0].hairs), (std::vector<std::string>{"kai0", "kai0b"}));
    EXPECT_EQ(Names(target.variants[1].hairs), (std::vector<std::string>{"kai1", "kai1b"}));
    EXPECT_EQ(Names(target.customHairs), (std::vector<std::string>{"braid"}));
    for (const NpcVariant& variant : customised[1].variants) {
        EXPECT_TRUE(variant.skin.emotions.empty());
        EXPECT_TRUE(variant.hairs.empty());
    }
    EXPECT_TRUE(customised[1].customHairs.empty());
}

// One refused input: the name becomes the test's suffix, make fills two lists that start empty,
// and message is a fragment expected somewhere in the exception text.
struct RefusedMerge {
    const char* name;
    std::function<void(std::vector<NpcEntry>& plain, std::vector<NpcEntry>& customised)> make;
    const char* message;
};
using testsupport::PrintTo;

class NpcMergeRefusal : public ::testing::TestWithParam<RefusedMerge> {};

TEST_P(NpcMergeRefusal, NamesTheListAndTheAddition) {
    std::vector<NpcEntry> plain;
    std::vector<NpcEntry> customised;
    GetParam().make(plain, customised);
    // Reaching FAIL() means Run returned normally. An exception of another type is not caught
    // here, and GoogleTest reports it as a failure of its own.
    try {
        NpcMerge::Run(plain, customised);
        FAIL() << "the merge was accepted";
    } catch (const ContentFormatError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

// The last argument turns the case name into the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NpcMergeRefusal,
    ::testing::Values(
        RefusedMerge{"NoTarget",
                     [](auto& plain, auto&) {
                         // The list holds the indices 0 and 1 while the addition asks for 42. The
                         // [1] in the expected message is the addition's own position, not the
                         // target's.
                         plain.push_back(Npc("yan", 0, {}));
                         plain.push_back(Addition("ghost", 1, 42, {}));
                     },
                     "npcData[1] ('ghost', referenceId 42): no other entry"},
        // Moving an entry's lists into themselves and emptying them would lose its looks.
        RefusedMerge{"ItsOwnTarget",
                     [](auto&, auto& customised) {
                         customised.push_back(Addition("mirror", 0, 0, {}));
                     },
                     "npcCustomizedData[0] ('mirror', referenceId 0): no other entry"},
        RefusedMerge{"TargetLacksAVariant",
                     [](auto&, auto& customised) {
                         // The target has a variant 0 alone, while the addition brings variants 0
                         // and 1. The second one has nowhere to go, so the message names variant
                         // 1.
                         customised.push_back(Npc("kai", 0, {Variant({}, {})}));
                         customised.push_back(Addition("kai more", 1, 0,
                                                       {Variant({}, {}), Variant({}, {Hair("kai1b")})}));
                     },
                     "its target 'kai' has no variant 1"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace varmo
