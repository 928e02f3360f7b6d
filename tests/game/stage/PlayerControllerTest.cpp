/*
 * Checks the main character's layered figure: sorting orders, hair colours, face changes, extra
 * accessories, and the round trip through the editor. The fixture fills the static look content,
 * creates the controller and gives it skin 0, whose faces the emotion tests look for. Tests dress
 * the figure through its setters, let game time pass where a blend is running, and compare the
 * layers' pictures with those of the content. Extra accessories are also compared with the list of
 * event ids kept in the settings.
 */
#include "game/stage/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/world/SpriteRenderer.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/stage/LookContent.h"
#include "game/stage/StageBench.h"
#include "game/story/NodeParser.h"

#include <gtest/gtest.h>
#include <string>

namespace varmo {
namespace {

using test::Accessory;
using test::Picture;

const std::shared_ptr<engine::Sprite>& Shown(const engine::Ref<engine::SpriteRenderer>& layer) {
    return layer->sprite();
}

// The main character on a stage without a user record: the rig is dressed through its setters.
class PlayerControllerTest : public ::testing::Test {
protected:
    PlayerControllerTest() {
        test::FillLookContent();
        player = &PlayerController::Create(*bench.root);
        // Faces belong to a skin, so one must be set before a test can ask for an emotion.
        player->SetSkinData(NodeParser::content.skinData[0]);
    }

    const PlayerController::Fields& Layers() const { return player->Layers(); }
    engine::SpriteRenderer& Face() const { return *Layers().emotionImage; }
    // Carries the new face during a blend; once the blend is over it is fully transparent again.
    engine::SpriteRenderer& SecondFace() const { return *Layers().falseEmotionImage; }
    std::string StoredExtras() const {
        // The fallback text tells a list that was never stored from an empty one.
        return bench.settings.GetString(PlayerPrefsHandler::CURRENT_EVENT_ACCESSORY_ID_INT(), "(absent)");
    }

    test::StageBench bench;
    PlayerController* player = nullptr;
};

TEST_F(PlayerControllerTest, ContentAccessoryOrdersFallBetweenTheLayersAsTheirNamesSay) {
    struct Case {
        const char* below;
        int belowOrder;
        SortingOrderEnum accessory;
        const char* above;
        int aboveOrder;
    };
    // The orders are read from the live layers and compared with the enum values that content
    // entries carry, so a change on either side shows up here.
    const PlayerController::Fields& layers = Layers();
    const int hairBack = layers.hairBackImage->sortingOrder();
    const int body = layers.bodyimage->sortingOrder();
    const int dress = layers.dressImage->sortingOrder();
    const int hair = layers.hairImage->sortingOrder();
    const int face = layers.emotionImage->sortingOrder();
    // Each row demands that the accessory order lies strictly between two layers. UnderFace and
    // AboveClothes share the gap between dress and face. The 0 and 1000 stand in as outer bounds
    // where there is no layer.
    const Case cases[] = {
        {"nothing", 0, SortingOrderEnum::BackLayer, "the hair back", hairBack},
        {"the hair back", hairBack, SortingOrderEnum::Back, "the body", body},
        {"the body", body, SortingOrderEnum::UnderClothes, "the dress", dress},
        {"the dress", dress, SortingOrderEnum::UnderFace, "the face", face},
        {"the dress", dress, SortingOrderEnum::AboveClothes, "the face", face},
        {"the face", face, SortingOrderEnum::FrontLayer, "nothing", 1000},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.below) + " < " + std::to_string(static_cast<int>(test.accessory)) +
                     " < " + test.above);
        EXPECT_LT(test.belowOrder, static_cast<int>(test.accessory));
        EXPECT_LT(static_cast<int>(test.accessory), test.aboveOrder);
    }
    // Costume and event hair sit at the same depth as the dress and hair they match, so the rows
    // above hold for them too.
    EXPECT_EQ(layers.costumeImage->sortingOrder(), dress);
    EXPECT_EQ(layers.eventHairImage->sortingOrder(), hair);
    EXPECT_EQ(layers.eventHairBackImage->sortingOrder(), hairBack);
    EXPECT_GT(layers.falseEmotionImage->sortingOrder(), face) << "the new face blends in over the old one";
}

TEST_F(PlayerControllerTest, NewHairStartsInColourZeroAndAColourKeepsTheHair) {
    player->SetHairData(NodeParser::content.hairDataShop[1]);
    // Moves away from colour 0 first, so the reset by the next hair can be seen.
    player->SetHairColorIndex(1);
    EXPECT_EQ(Shown(Layers().hairImage), Picture("ShopHair1_1"));
    EXPECT_EQ(Shown(Layers().hairBackImage), Picture("ShopHair1Back_1"));

    player->SetHairData(NodeParser::content.hairData[0]);
    EXPECT_EQ(player->HairColorIndex(), 0);
    EXPECT_EQ(Shown(Layers().hairImage), Picture("ChapterHair0_0"));

    // The hairs here have colours 0 and 1. A colour out of range empties the picture but leaves
    // the hair entry set.
    player->SetHairColorIndex(5);
    EXPECT_EQ(Shown(Layers().hairImage), nullptr) << "a colour the hair lacks is drawn as nothing";
    EXPECT_EQ(player->HairData()->name, "ChapterHair0");
}

TEST_F(PlayerControllerTest, OutsideAMonologueTheFaceSwapsAtOnceAndTheSameFaceChangesNothing) {
    for (MonologueState state : {MonologueState::NoMonologue, MonologueState::StartMonologue}) {
        SCOPED_TRACE(static_cast<int>(state));
        // Back to Normal, so the second round has a change to make as well.
        player->SetEmotion(MonologueState::NoMonologue, EmotionEnum::Normal);
        player->SetEmotion(state, EmotionEnum::Sad);
        // No time has passed since the call, so the swap can't have been a blend.
        EXPECT_EQ(Face().sprite(), Picture("Skin0Face2"));
    }
    // Sad is shown by now. Asking for it again inside a monologue would start a blend if the face
    // differed, so an unchanged count of tweens shows that none began.
    const std::size_t playing = engine::TweenManager::Current().PlayingCount();
    player->SetEmotion(MonologueState::Monologue, EmotionEnum::Sad);
    EXPECT_EQ(engine::TweenManager::Current().PlayingCount(), playing);
    EXPECT_EQ(Face().color(), engine::Color::White());
}

TEST_F(PlayerControllerTest, InsideAMonologueTheNewFaceBlendsInOverHalfASecond) {
    for (MonologueState state : {MonologueState::Monologue, MonologueState::EndMonologue}) {
        SCOPED_TRACE(static_cast<int>(state));
        // Swaps at once, so each round starts from face 0 with no blend running.
        player->SetEmotion(MonologueState::NoMonologue, EmotionEnum::Normal);

        player->SetEmotion(state, EmotionEnum::Smile);
        // The face reported is the one asked for, already while the old one is still on the main
        // layer.
        EXPECT_EQ(player->GetEmotion(), Picture("Skin0Face1"));
        // Halfway through the blend both layers are in use: the old face on the main one, the new
        // face above it.
        bench.app.Advance(0.25);
        EXPECT_EQ(Face().sprite(), Picture("Skin0Face0"));
        EXPECT_EQ(SecondFace().sprite(), Picture("Skin0Face1"));
        EXPECT_GT(SecondFace().color().a, 0.5f);
        EXPECT_LT(Face().color().a, 0.75f);
        // At 0.55 seconds the blend is over. The main layer has taken the new picture in full
        // colour and the second one is clear, ready for the next change.
        bench.app.Advance(0.3);

        EXPECT_EQ(Face().sprite(), Picture("Skin0Face1"));
        EXPECT_EQ(Face().color(), engine::Color::White());
        EXPECT_FLOAT_EQ(SecondFace().color().a, 0.0f);
    }
}

TEST_F(PlayerControllerTest, OverlappingFaceChangesEndOnTheFaceAskedForLast) {
    struct Case {
        const char* name;
        MonologueState second;
        EmotionEnum secondEmotion;
        int expectedFace;
    };
    // The last number is the expected face: 0 for Normal, 1 for Smile, 2 for Sad. Each second
    // request comes 0.2 seconds into a half-second blend from Normal to Smile.
    const Case cases[] = {
        {"a swap during a blend", MonologueState::NoMonologue, EmotionEnum::Sad, 2},
        {"a second blend during a blend", MonologueState::Monologue, EmotionEnum::Sad, 2},
        {"back to the face the blend started from", MonologueState::Monologue, EmotionEnum::Normal, 0},
        {"back to it at once", MonologueState::StartMonologue, EmotionEnum::Normal, 0},
        {"the face being blended in again", MonologueState::Monologue, EmotionEnum::Smile, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        player->SetEmotion(MonologueState::NoMonologue, EmotionEnum::Normal);
        player->SetEmotion(MonologueState::Monologue, EmotionEnum::Smile);
        bench.app.Advance(0.2);

        player->SetEmotion(test.second, test.secondEmotion);
        // Runs well past the end of both blends, so a late finish of the first one would show up
        // as a wrong face or colour.
        bench.app.Advance(1.0);

        const auto expected = Picture("Skin0Face" + std::to_string(test.expectedFace));
        EXPECT_EQ(Face().sprite(), expected);
        EXPECT_EQ(player->GetEmotion(), expected);
        EXPECT_EQ(Face().color(), engine::Color::White());
        EXPECT_FLOAT_EQ(SecondFace().color().a, 0.0f);
    }
}

TEST_F(PlayerControllerTest, AnEmotionTheSkinLacksIsLoggedAndDrawnAsNothing) {
    // The skin has faces for Normal, Smile and Sad only; a missing one empties the layer instead
    // of keeping the old face.
    player->SetEmotion(MonologueState::NoMonologue, EmotionEnum::Crazy);
    EXPECT_EQ(Face().sprite(), nullptr);
    EXPECT_TRUE(bench.log.Contains(engine::LogLevel::Error, "has no face for emotion 26"));
}

TEST_F(PlayerControllerTest, ExtraAccessoriesTakeOneLayerPerTypeAndRememberTheirEvents) {
    const AccessoryEntry tiara = Accessory(0, "Tiara", "head", SortingOrderEnum::FrontLayer);
    const AccessoryEntry crown = Accessory(1, "Crown", "head", SortingOrderEnum::Back);
    const AccessoryEntry scarf = Accessory(0, "Scarf", "neck", SortingOrderEnum::UnderClothes);
    const AccessoryEntry glasses = Accessory(0, "EventGlasses", "eyes", SortingOrderEnum::FrontLayer);
    // These entries are not in the content lists, so their pictures have to be added by hand.
    for (const auto* accessory : {&tiara, &crown, &scarf, &glasses}) {
        test::AddPicture(accessory->sprite);
    }
    // Must be worn before the steps run: its type "eyes" is what makes the first step's glasses be
    // turned away.
    player->SetAccessoryData(NodeParser::content.accessoryDataShop[0]);

    struct Step {
        const char* name;
        bool putOn;
        const AccessoryEntry* accessory;
        int eventId;
        std::string stored;
        int layers;
    };
    // The steps build on each other. Tiara and Crown are both "head", so ids 1 and 2 share one
    // layer, and the scarf adds a second. Taking off the tiara with id 2 drops that id and the
    // whole head layer, leaving 1|3. The last step finds no head layer, so id 1 stays in the list.
    const Step steps[] = {
        {"the worn accessory's type is ignored and not stored", true, &glasses, 4, "(absent)", 0},
        {"a first accessory gets a layer", true, &tiara, 1, "1", 1},
        {"one of the same type shares it", true, &crown, 2, "1|2", 1},
        {"another type gets its own", true, &scarf, 3, "1|2|3", 2},
        {"taking off drops the first matching id", false, &tiara, 2, "1|3", 1},
        {"a type without a layer changes nothing", false, &tiara, 1, "1|3", 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.putOn) {
            player->SetAdditionalAccessories(*step.accessory, step.eventId);
        } else {
            player->RemoveAdditionalAccessories(*step.accessory, step.eventId);
        }
        // A frame passes before the checks, so they describe the figure after the step has settled
        // and not just the moment of the call.
        bench.app.RunFrames(1);
        EXPECT_EQ(StoredExtras(), step.stored);
        // A wrong count ends the test here, so the access to the first layer below never meets an
        // empty list.
        ASSERT_EQ(static_cast<int>(player->Accessories().size()), step.layers);
    }
    // The head layer was removed, so the scarf's layer has moved to the front.
    const AccessorySpriteRenderer& neck = player->Accessories().front();
    EXPECT_EQ(neck.accessory.type, "neck");
    EXPECT_EQ(neck.spriteRenderer->sprite(), Picture("Scarf"));
    EXPECT_EQ(neck.spriteRenderer->sortingOrder(), static_cast<int>(SortingOrderEnum::UnderClothes));
}

TEST_F(PlayerControllerTest, TheLaterAccessoryOfATypeShowsInItsSharedLayer) {
    const AccessoryEntry tiara = Accessory(0, "Tiara", "head", SortingOrderEnum::FrontLayer);
    const AccessoryEntry crown = Accessory(1, "Crown", "head", SortingOrderEnum::Back);
    test::AddPicture("Tiara");
    test::AddPicture("Crown");
    player->SetAdditionalAccessories(tiara, 0);
    // Same type as the tiara, so no new layer appears; the picture and the sorting order of the
    // existing one are replaced.
    player->SetAdditionalAccessories(crown, 1);

    const AccessorySpriteRenderer& head = player->Accessories().front();
    EXPECT_EQ(head.spriteRenderer->sprite(), Picture("Crown"));
    EXPECT_EQ(head.spriteRenderer->sortingOrder(), static_cast<int>(SortingOrderEnum::Back));
    EXPECT_EQ(head.accessory.name, "Tiara") << "the layer is named by the accessory first shown in it";
}

TEST_F(PlayerControllerTest, RemovingWhenNothingIsStoredStoresAnEmptyList) {
    const AccessoryEntry tiara = Accessory(0, "Tiara", "head", SortingOrderEnum::FrontLayer);
    test::AddPicture("Tiara");
    player->SetAdditionalAccessories(tiara, 3);
    // The layer exists but its list of ids is gone, so the removal has to cope with a missing
    // entry.
    bench.settings.DeleteKey(PlayerPrefsHandler::CURRENT_EVENT_ACCESSORY_ID_INT());

    player->RemoveAdditionalAccessories(tiara, 3);

    // An empty list was written, which differs from the "(absent)" of an untouched setting. The
    // layer goes too.
    EXPECT_EQ(StoredExtras(), "");
    EXPECT_TRUE(player->Accessories().empty());
}

TEST_F(PlayerControllerTest, OpeningTheEditorAndClosingItWithoutChangesKeepsTheLookAndTheFace) {
    const NodeParser::ChapterContent& content = NodeParser::content;
    // Every choice differs from the fixture's look, and shop and chapter entries are mixed so that
    // both kinds of index make the trip.
    player->SetSkinData(content.skinData[1]);
    player->SetHairData(content.hairData[2]);
    player->SetHairColorIndex(1);
    player->SetDressData(content.dressDataShop[2]);
    player->SetAccessoryData(content.accessoryData[0]);
    player->SetEmotion(MonologueState::NoMonologue, EmotionEnum::Sad);
    // A copy taken before the editor opens, used both as what is saved and as the final
    // comparison.
    const ICustomizable::ItemIndexes indexes = player->GetItemSpriteIndexes();
    EXPECT_EQ(indexes[Slot(CategoryType::Skin)], 1);
    // Chapter hair 2 is reported as its complement, -3, while the shop dress below keeps its plain
    // position 2.
    EXPECT_EQ(indexes[Slot(CategoryType::Hair)], ~2);
    EXPECT_EQ(indexes[Slot(CategoryType::Dress)], 2);
    EXPECT_EQ(indexes[Slot(CategoryType::Accessory)], ~0);
    EXPECT_EQ(indexes[Slot(CategoryType::EventDress)], 0);

    player->SetCustomizationPosition(true);
    EXPECT_EQ(player->transform().LocalPosition(), PlayerController::PoseOf(PlayerPosition::Center));
    EXPECT_EQ(Face().sprite(), Picture("Skin1Face0")) << "the editor shows the normal face";
    // Saves while the editor is still open. Setting a hair puts its colour back to 0, so the
    // colour is passed along beside the indexes.
    player->SaveItemsByIndexes(indexes, player->GetHairColorIndex());
    player->SetCustomizationPosition(false);

    EXPECT_EQ(player->transform().LocalPosition(), PlayerController::PoseOf(PlayerPosition::Left));
    // The sad face from before the editor returns, drawn from skin 1, although the editor showed
    // the normal one and the look was saved in between.
    EXPECT_EQ(Face().sprite(), Picture("Skin1Face2"));
    EXPECT_EQ(Shown(Layers().hairImage), Picture("ChapterHair2_1"));
    EXPECT_EQ(Shown(Layers().dressImage), Picture("ShopDress2"));
    EXPECT_EQ(Shown(Layers().accessoryImage), Picture("ChapterNecklace"));
    EXPECT_EQ(player->GetItemSpriteIndexes(), indexes);
}

} // namespace
} // namespace varmo
