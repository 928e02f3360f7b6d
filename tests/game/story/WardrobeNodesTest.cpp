/*
 * Runs single wardrobe steps of a story on a test stage and checks what each one leaves behind. A
 * test first fills the static NodeParser content, then loads a graph with the step at node 5 and
 * enters it. After that it compares the stored record, the loaded chapter lists and the player's
 * layers with what is expected. Reaching node 10 is checked as well, so a step that finds nothing
 * to do must still let the story go on.
 */
#include "game/story/nodes/WardrobeNodes.h"

#include "engine/core/GameObject.h"
#include "engine/world/SpriteRenderer.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/stage/LookContent.h"
#include "game/stage/PlayerController.h"
#include "game/story/AnswerStage.h"
#include "game/story/NodeParser.h"
#include "tests/game/support/GraphBuilder.h"

#include <gtest/gtest.h>
#include <string>

namespace varmo {
namespace {

using nlohmann::json;
using test::GraphBuilder;

// The two numbers differ so that a stored node of 10 proves that the story has left the step.
constexpr int StepIndex = 5;
constexpr int AfterIndex = 10;

// A start, the step 5 and a safe node 10 after it.
json StepGraph(const std::string& type, const json& fields) {
    return json::parse(GraphBuilder::OneStep("Amber Gate0Rus0", type, StepIndex, AfterIndex, fields).Json());
}

// The bought marks of the loaded chapter list of the category, item 0 first.
std::string LoadedMarks(const std::string& category) {
    // A category other than Hair and Accessories reads the dress list. Each loaded entry gives one
    // character, so three dresses with the last one bought give "001".
    const NodeParser::ChapterContent& content = NodeParser::content;
    std::string marks;
    // Generic because the three lists hold different entry types; the loop needs only their common
    // CosmeticEntry part.
    const auto add = [&marks](const auto& entries) {
        for (const CosmeticEntry& entry : entries) {
            marks += entry.isBought ? '1' : '0';
        }
    };
    if (category == "Hair") {
        add(content.hairData);
    } else if (category == "Accessories") {
        add(content.accessoryData);
    } else {
        add(content.dressData);
    }
    return marks;
}

// The fields before and after hold the stored record, with its marks split by '|', while
// loadedAfter holds the loaded list as LoadedMarks writes it. The two may differ in length: the
// accessory case stores three marks but loads one entry.
struct GiftCase {
    const char* what;
    std::string category;
    int itemIndex;
    std::string key;
    std::string before;
    std::string after;
    std::string loadedAfter;
};

// Record and loaded list are checked apart because they start out different: the loaded entries
// begin unbought whatever the record says. For the hairstyle owned already, the record stays
// 0|1|0|0|0 while the loaded marks go from 00000 to 01000. With index -1 or an index past the end,
// neither changes.
TEST(WardrobeGiftTest, MarksTheItemOwnedInTheRecordAndInTheLoadedChapterList) {
    const std::vector<GiftCase> cases{
        {"a hairstyle", "Hair", 4, "Amber Gatehairs", "0|1|0|0|0", "0|1|0|0|1", "00001"},
        {"an accessory", "Accessories", 0, "Amber Gateaccessories", "0|0|0", "1|0|0", "1"},
        {"a dress", "Dresses", 2, "Amber Gatedresses", "0|0|0", "0|0|1", "001"},
        {"an item owned already", "Hair", 1, "Amber Gatehairs", "0|1|0|0|0", "0|1|0|0|0", "01000"},
        {"an item beyond the list", "Dresses", 3, "Amber Gatedresses", "0|0|0", "0|0|0", "000"},
        {"a negative item index", "Hair", -1, "Amber Gatehairs", "0|1|0|0|0", "0|1|0|0|0", "00000"},
    };
    for (const GiftCase& gift : cases) {
        SCOPED_TRACE(gift.what);
        // A new stage for each case. The hairs are pushed onto static content, and five expected
        // marks are right only if the entries of the case before are gone.
        test::AnswerStage stage;
        NodeParser::ChapterContent& content = NodeParser::content;
        // Chapter items carry the complement of their position as id, so item 0 is -1 and item 4
        // is -5. The gift's itemIndex is the plain position.
        for (int item = 0; item < 5; ++item) {
            content.hairData.push_back(test::Hair(~item, ""));
        }
        content.dressData = {test::Dress(~0, ""), test::Dress(~1, ""), test::Dress(~2, "")};
        content.accessoryData = {test::Accessory(~0, "", "neck", SortingOrderEnum::AboveClothes)};
        stage.SetEntry(gift.key, gift.before);
        stage.LoadGraph(
            StepGraph("H_GWardrobeGiftNode", {{"category", gift.category}, {"itemIndex", gift.itemIndex}}));
        // Casting to a reference throws if the graph produced another node type, so the checks
        // below cannot run on the wrong node.
        auto& node = dynamic_cast<H_GWardrobeGiftNode&>(stage.Enter(StepIndex));
        stage.RunSeconds(0.1);

        EXPECT_EQ(stage.Entry(gift.key), gift.after);
        EXPECT_EQ(LoadedMarks(gift.category), gift.loadedAfter);
        EXPECT_EQ(node.dataName, gift.key);
        EXPECT_EQ(stage.StoredNode(), AfterIndex);
    }
}

// A main character on the stage, and a chapter with one event set of each kind: event 0 offers a festive
// hairstyle, a gown and two tiaras (the reader chose the second).
class EventItemTest : public ::testing::Test {
protected:
    // The stage is declared before the player and is therefore built first; swapping the two
    // members would create the player before its stage.
    EventItemTest() : player(PlayerController::Create(engine::GameObject::Create("Stage"))) {
        NodeParser::sceneData.player = player;
        NodeParser::ChapterContent& content = NodeParser::content;
        EventHairstyleEntry hairs;
        hairs.hairs = {test::Hair(0, "")};
        content.eventHairData = {hairs};
        EventDressEntry dresses;
        dresses.dresses = {test::Dress(0, "")};
        content.eventDressData = {dresses};
        EventAccessoryEntry accessories;
        accessories.accessories = {test::Accessory(0, "", "head", SortingOrderEnum::FrontLayer),
                                   test::Accessory(1, "", "crown", SortingOrderEnum::FrontLayer)};
        content.eventAccessoryData = {accessories};
        // The first value belongs to event 0 and is a position in its set: 1 means the crown, not
        // the accessory of type head.
        stage.SetEntry("Amber GateeventAccessories", "1|0|0");
    }

    void Play(const std::string& type, const std::string& category, int eventId) {
        // Emptied so that a second call in the same test starts with its own graph alone.
        NodeParser::content.subChapters.clear();
        stage.LoadGraph(StepGraph(type, {{"type", category}, {"eventId", eventId}}));
        stage.Enter(StepIndex);
        EXPECT_EQ(stage.StoredNode(), AfterIndex) << type << " " << category << " " << eventId;
    }
    static bool Has(const std::string& key) { return PlayerPrefsHandler::Store().HasKey(key); }

    test::AnswerStage stage;
    PlayerController& player;
};

TEST_F(EventItemTest, AnEventHairstyleIsPutOnRememberedAndTakenOffAgain) {
    Play("G_BSetEventItemNode", "Hair", 0);
    // The default of -1 tells a missing key from event 0, whose stored id is 0.
    EXPECT_EQ(PlayerPrefsHandler::Store().GetInt("event_hair_idAmber Gate", -1), 0);
    EXPECT_TRUE(player.Layers().eventHairImage->gameObject().activeSelf());
    EXPECT_FALSE(player.Layers().hairImage->gameObject().activeSelf());
    EXPECT_FALSE(Has("event_dress_idAmber Gate"));

    Play("G_CSetPlayerItem", "Hair", 0);
    // Taking the hairstyle off removes the key instead of storing a special value.
    EXPECT_FALSE(Has("event_hair_idAmber Gate"));
    EXPECT_TRUE(player.Layers().hairImage->gameObject().activeSelf());
    EXPECT_FALSE(player.Layers().eventHairImage->gameObject().activeSelf());
}

TEST_F(EventItemTest, AnEventDressIsPutOnRememberedAndTakenOffAgain) {
    Play("G_BSetEventItemNode", "Dresses", 0);
    EXPECT_EQ(PlayerPrefsHandler::Store().GetInt("event_dress_idAmber Gate", -1), 0);
    EXPECT_TRUE(NodeParser::eventDresses);

    Play("G_CSetPlayerItem", "Dresses", 0);
    EXPECT_FALSE(Has("event_dress_idAmber Gate"));
    EXPECT_FALSE(NodeParser::eventDresses);
}

TEST_F(EventItemTest, TheChosenEventAccessoryIsWornAsAnExtraLayerAndTakenOffAgain) {
    Play("G_BSetEventItemNode", "Accessories", 0);
    ASSERT_EQ(player.Accessories().size(), 1u);
    EXPECT_EQ(player.Accessories()[0].accessory.type, "crown");

    Play("G_CSetPlayerItem", "Accessories", 0);
    EXPECT_TRUE(player.Accessories().empty());
}

// The fixture has a set for event 0 alone, so event 3 finds nothing in each category. All three
// run on one stage, and a key or an accessory left by one of them would fail the checks after the
// loop.
TEST_F(EventItemTest, AnEventTheChapterLacksPutsNothingOnAndStoresNothing) {
    for (const char* category : {"Hair", "Dresses", "Accessories"}) {
        Play("G_BSetEventItemNode", category, 3);
    }
    EXPECT_FALSE(Has("event_hair_idAmber Gate"));
    EXPECT_FALSE(Has("event_dress_idAmber Gate"));
    EXPECT_FALSE(Has("event_accessory_idAmber Gate"));
    EXPECT_TRUE(player.Accessories().empty());
    EXPECT_FALSE(player.Layers().eventHairImage->gameObject().activeSelf());
}

} // namespace
} // namespace varmo
