/*
 * Checks which pictures the art overlay shows for the choices stored in the user record, and that
 * its layers go away when the art changes or is hidden. The fixture registers the pictures, fills
 * the static NodeParser::content with two arts and creates the handler under the bench's root.
 * Tests then write choices, call ShowArt with an index into those arts and read the resulting
 * renderers through Shown.
 */
#include "game/stage/ArtHandler.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "game/stage/StageBench.h"
#include "game/story/NodeParser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varmo {
namespace {

ArtVariant Layer(ArtVariantType type, std::vector<std::string> sprites, int sortingOrder, int info = 0) {
    ArtVariant variant;
    variant.type = type;
    variant.sprite = std::move(sprites);
    variant.sortingOrder = sortingOrder;
    variant.info = info;
    return variant;
}

// The art overlay of a started game, whose user record holds the reader's choices.
class ArtHandlerTest : public ::testing::Test {
protected:
    ArtHandlerTest() {
        for (const char* key :
             {"Base", "Skin0", "Skin1", "Skin2", "Npc0", "Npc1", "Npc2", "Hair0", "Hair1", "Other"}) {
            test::AddPicture(key);
        }
        ArtEntry meeting;
        meeting.name = "meeting";
        // The last argument of the Npc and NpcHair layers is the position to read in the matching
        // record: with npc "0|0|2", position 2 holds 2 and gives Npc2; with npcHairs "0|1",
        // position 1 gives Hair1. The Player layer follows the first number of items.
        meeting.artDetails = {Layer(ArtVariantType::None, {"Base"}, 0),
                              Layer(ArtVariantType::Player, {"Skin0", "Skin1", "Skin2"}, 1),
                              Layer(ArtVariantType::Npc, {"Npc0", "Npc1", "Npc2"}, 2, 2),
                              Layer(ArtVariantType::NpcHair, {"Hair0", "Hair1"}, 3, 1)};
        ArtEntry other;
        other.name = "other";
        other.artDetails = {Layer(ArtVariantType::None, {"Other"}, 5)};
        NodeParser::content.artData = {meeting, other};
        art = &ArtHandler::Create(*bench.root);
    }

    // The shown layers as "picture@order", in the order they were made.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& layer : art->ArtImages()) {
            // The orders seen here are 40 above those in the art entry, so Other with order 5
            // reads "Other@45".
            shown.push_back(layer->sprite()->Name() + "@" + std::to_string(layer->sortingOrder()));
        }
        return shown;
    }

    test::RigBench bench;
    ArtHandler* art = nullptr;
};

TEST_F(ArtHandlerTest, EachLayerFollowsTheChoiceItsTypeNamesAndAMissingChoiceLeavesOnlyThatLayerOut) {
    struct Case {
        const char* items;
        const char* npc;
        const char* npcHairs;
        std::vector<std::string> shown;
        bool logged;
    };
    // In the last row skin 5 exceeds the three skins, npc has no third number and hair 2 exceeds
    // the two hairs, so only Base is left.
    const Case cases[] = {
        {"1|0|0|0|0", "0|0|2", "0|1", {"Base@40", "Skin1@41", "Npc2@42", "Hair1@43"}, false},
        {"2|0|0|0|0", "0|0|0", "0|0", {"Base@40", "Skin2@41", "Npc0@42", "Hair0@43"}, false},
        // No custom hair chosen yet.
        {"0|0|0|0|0", "0|0|1", "0|-1", {"Base@40", "Skin0@41", "Npc1@42"}, true},
        // Choices beyond the pictures, or lists too short for the character.
        {"5|0|0|0|0", "0|0", "0|2", {"Base@40"}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.items) + " / " + test.npc + " / " + test.npcHairs);
        bench.SetBookEntry("items", test.items);
        bench.SetBookEntry("npc", test.npc);
        bench.SetBookEntry("npcHairs", test.npcHairs);
        // Without this, an error logged by an earlier row would count for the current one.
        bench.harness.log.Clear();

        art->ShowArt(0);

        EXPECT_EQ(Shown(), test.shown);
        EXPECT_EQ(bench.harness.log.Contains(engine::LogLevel::Error, "the layer is left out"), test.logged);
        art->UnShowArt();
    }
}

TEST_F(ArtHandlerTest, ShowingAnotherArtTakesDownTheOneShownAndHidingDestroysEveryLayer) {
    bench.SetBookEntry("npc", "0|0|1");
    bench.SetBookEntry("npcHairs", "0|0");
    art->ShowArt(0);
    // A copy is needed because the handler's own list changes with the next ShowArt. The copied
    // Refs turn false once their renderers are destroyed.
    std::vector<engine::Ref<engine::SpriteRenderer>> first = art->ArtImages();
    ASSERT_EQ(first.size(), 4u);

    art->ShowArt(1);
    // Lets the destruction take effect before the old Refs are tested.
    bench.harness.app.RunFrames(1);

    EXPECT_EQ(Shown(), std::vector<std::string>{"Other@45"});
    for (const auto& layer : first) {
        EXPECT_FALSE(layer) << "a replaced layer stays on screen";
    }
    const engine::Ref<engine::SpriteRenderer> other = art->ArtImages().front();
    art->UnShowArt();
    bench.harness.app.RunFrames(1);
    EXPECT_TRUE(art->ArtImages().empty());
    EXPECT_FALSE(other);
}

TEST_F(ArtHandlerTest, AnArtTheChapterLacksIsLoggedAndLeavesTheShownArtAlone) {
    art->ShowArt(1);

    // Only indexes 0 and 1 exist, so these calls try one past the end and one below the start.
    art->ShowArt(2);
    art->ShowArt(-1);

    EXPECT_EQ(Shown(), std::vector<std::string>{"Other@45"});
    EXPECT_TRUE(bench.harness.log.Contains(engine::LogLevel::Error, "no art 2"));
}

} // namespace
} // namespace varmo
