/*
 * Dresses a booted game's main character from barred item texts in the user record and checks
 * which picture every layer ends up with. A test writes the record through the bench, lets the
 * player controller read it, then compares the layers' sprites and switches. The derived fixture
 * adds event clothes on top, which switch the own layers off until they are taken off again.
 * Content and flags live in statics of the chapter hub, so the bench has to be built before the
 * content is filled in.
 */
#include "engine/core/GameObject.h"
#include "engine/world/SpriteRenderer.h"
#include "game/model/EventAccessoryEntry.h"
#include "game/model/EventDressEntry.h"
#include "game/model/EventHairstyleEntry.h"
#include "game/stage/LookContent.h"
#include "game/stage/PlayerController.h"
#include "game/stage/StageBench.h"
#include "game/story/NodeParser.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace varmo {
namespace {

using test::Picture;

// Null stands for a layer that must hold no sprite, so one comparison serves both the filled and
// the empty rows of a table.
std::shared_ptr<engine::Sprite> PictureOrNone(const char* key) {
    return key ? Picture(key) : nullptr;
}

// The main character dressed from the user record of a started game.
class PlayerLookTest : public ::testing::Test {
protected:
    // The bench member is complete before this body runs. That order matters, because its
    // constructor empties the chapter content, and look content filled in any earlier would be
    // lost.
    PlayerLookTest() {
        test::FillLookContent();
        player = &PlayerController::Create(*bench.root);
    }

    const PlayerController::Fields& Layers() const { return player->Layers(); }
    // Asks for the switch of the object that carries the layer, not for its sprite; event items
    // are checked through this switch on the own layers.
    static bool Active(const engine::Ref<engine::SpriteRenderer>& layer) {
        return layer->gameObject().activeSelf();
    }

    test::RigBench bench;
    PlayerController* player = nullptr;
};

// The item text holds skin, hair, hair colour, dress and accessory in this order. Zero and up
// count into the shop lists; a negative value n means chapter item -n - 1, so hair -3 is chapter
// hair 2 and accessory -1 is chapter accessory 0. The last row stops after two values, and the
// layers without a usable value stay empty.
TEST_F(PlayerLookTest, TheStoredLookChoosesByTheLookItemIndexRule) {
    struct Case {
        const char* items;
        const char* body;
        const char* face;
        const char* hair;
        const char* hairBack;
        const char* dress;
        const char* accessory;
        int accessoryOrder;
        bool logged;
    };
    const Case cases[] = {
        // Chapter hair 2 in colour 1, shop dress 2, chapter accessory 0.
        {"0|-3|1|2|-1", "Skin0", "Skin0Face0", "ChapterHair2_1", "ChapterHair2Back_1", "ShopDress2",
         "ChapterNecklace", 17, false},
        {"1|0|0|-1|0", "Skin1", "Skin1Face0", "ShopHair0_0", "ShopHair0Back_0", "ChapterDress0",
         "ShopGlasses", 21, false},
        // Indexes beyond their lists are drawn as nothing; the rest of the look still shows.
        {"2|3|0|-2|-3", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, true},
        {"0|1|2|0|-2", "Skin0", "Skin0Face0", nullptr, nullptr, "ShopDress0", "ChapterBow", 21, true},
        {"1|-1", "Skin1", "Skin1Face0", nullptr, nullptr, nullptr, nullptr, 0, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.items);
        bench.SetBookEntry("items", test.items);
        // The player is shared by all rows and the look is expected to put her on the left. Moving
        // her to the centre first keeps the position left by the previous row from passing the
        // check.
        player->SetPlayerPosition(PlayerPosition::Center);
        // Cleared after the record is written and just before the look is applied, so the log
        // check sees this row's messages alone.
        bench.harness.log.Clear();

        player->SetServerSprites();

        EXPECT_EQ(Layers().bodyimage->sprite(), PictureOrNone(test.body));
        EXPECT_EQ(Layers().emotionImage->sprite(), PictureOrNone(test.face));
        EXPECT_EQ(Layers().hairImage->sprite(), PictureOrNone(test.hair));
        EXPECT_EQ(Layers().hairBackImage->sprite(), PictureOrNone(test.hairBack));
        EXPECT_EQ(Layers().dressImage->sprite(), PictureOrNone(test.dress));
        EXPECT_EQ(Layers().accessoryImage->sprite(), PictureOrNone(test.accessory));
        // Rows without an accessory carry 0 as a filler order, which is not compared.
        if (test.accessory) {
            EXPECT_EQ(Layers().accessoryImage->sortingOrder(), test.accessoryOrder);
        }
        EXPECT_EQ(player->GetPlayerPosition(), PlayerPosition::Left);
        EXPECT_EQ(bench.harness.log.Contains(engine::LogLevel::Error, "drawn as nothing"), test.logged);
    }
}

// The indexes come back as stored, sign included, so -3 is not turned into chapter hair 2. The
// third value of the text is missing from the item list because it is the hair colour, which has a
// getter of its own.
TEST_F(PlayerLookTest, TheStoredLookReportsItsItemsByLookItemIndex) {
    bench.SetBookEntry("items", "1|-3|1|2|-1");
    player->SetServerSprites();

    const ICustomizable::ItemIndexes indexes = player->GetItemSpriteIndexes();
    EXPECT_EQ(indexes[Slot(CategoryType::Skin)], 1);
    EXPECT_EQ(indexes[Slot(CategoryType::Hair)], -3);
    EXPECT_EQ(indexes[Slot(CategoryType::Dress)], 2);
    EXPECT_EQ(indexes[Slot(CategoryType::Accessory)], -1);
    EXPECT_EQ(player->GetHairColorIndex(), 1);
}

// Adds event clothes to the dressed character. An event id selects both a position in the record's
// list and an event set of the chapter; the value at that position then selects the item within
// the set.
class PlayerEventItemsTest : public PlayerLookTest {
protected:
    PlayerEventItemsTest() {
        NodeParser::ChapterContent& content = NodeParser::content;
        EventDressEntry dresses;
        dresses.dresses = {test::Dress(0, "BallGown"), test::Dress(1, "WinterCoat")};
        EventHairstyleEntry hairs;
        hairs.hairs = {test::Hair(0, "Updo")};
        EventAccessoryEntry accessories;
        accessories.accessories = {test::Accessory(0, "Tiara", "head", SortingOrderEnum::FrontLayer)};
        // Both dress events offer the same two dresses, so what tells them apart is the choice
        // stored for them. With the record "0|1" below, event 1 reads the value 1 and gets dress
        // 1, the winter coat, while event 0 would read 0, the ball gown.
        content.eventDressData = {dresses, dresses};
        content.eventHairData = {hairs};
        content.eventAccessoryData = {accessories};
        for (const char* key : {"BallGown", "WinterCoat", "Updo_0", "UpdoBack_0", "Tiara"}) {
            test::AddPicture(key);
        }
        bench.SetBookEntry("eventDresses", "0|1");
        bench.SetBookEntry("eventHairs", "0");
        bench.SetBookEntry("eventAccessories", "0");
        bench.SetBookEntry("items", "0|0|0|0|0");
        // Puts the own look on first, so the tests start with own layers to be replaced and
        // restored.
        player->SetServerSprites();
    }
};

// Puts on dress, hair and accessory one after another, then takes all three off. Hair counts
// twice, since its front and back layers must switch together.
TEST_F(PlayerEventItemsTest, AnEventItemReplacesTheOwnOneUntilItIsTakenOff) {
    player->SetToEventItems(CategoryType::EventDress, 1);
    EXPECT_EQ(Layers().costumeImage->sprite(), Picture("WinterCoat"));
    EXPECT_TRUE(Active(Layers().costumeImage));
    EXPECT_FALSE(Active(Layers().dressImage));
    // This flag is a static of the chapter hub, set while the event dress is worn and cleared once
    // it is taken off, as the check after the loop shows.
    EXPECT_TRUE(NodeParser::eventDresses);
    EXPECT_EQ(player->GetEventIndex(), 1);

    player->SetToEventItems(CategoryType::EventHair, 0);
    EXPECT_EQ(Layers().eventHairImage->sprite(), Picture("Updo_0"));
    EXPECT_EQ(Layers().eventHairBackImage->sprite(), Picture("UpdoBack_0"));
    EXPECT_FALSE(Active(Layers().hairImage));
    EXPECT_FALSE(Active(Layers().hairBackImage));

    player->SetToEventItems(CategoryType::EventAccessory, 0);
    EXPECT_EQ(Layers().eventAccessoryImage->sprite(), Picture("Tiara"));
    EXPECT_FALSE(Active(Layers().accessoryImage));

    for (CategoryType category :
         {CategoryType::EventDress, CategoryType::EventHair, CategoryType::EventAccessory}) {
        player->SetToPlayerItems(category);
    }
    EXPECT_FALSE(NodeParser::eventDresses) << "the casual editor opens again";
    for (const auto* own :
         {&Layers().dressImage, &Layers().hairImage, &Layers().hairBackImage, &Layers().accessoryImage}) {
        EXPECT_TRUE(Active(*own));
    }
    for (const auto* event : {&Layers().costumeImage, &Layers().eventHairImage, &Layers().eventHairBackImage,
                              &Layers().eventAccessoryImage}) {
        EXPECT_FALSE(Active(*event));
    }
    // Taking the dress off switches layers but does not forget the choice, so code reading the
    // event entry afterwards still gets the coat.
    EXPECT_EQ(player->EventDressData()->name, "WinterCoat") << "the event entry stays set";
}

TEST_F(PlayerEventItemsTest, AnEventChoiceThatCannotBeFoundPutsNothingOn) {
    struct Case {
        const char* name;
        CategoryType category;
        int eventId;
    };
    const Case cases[] = {
        {"an event set the chapter lacks", CategoryType::EventDress, 2},
        {"a negative event id", CategoryType::EventHair, -1},
        {"an event id beyond the user record's list", CategoryType::EventAccessory, 1},
    };
    // The fixture has two dress sets, 0 and 1. A third value in the record lets event id 2 be
    // found there, so the missing chapter set is what makes this case fail.
    bench.SetBookEntry("eventDresses", "0|0|0");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        bench.harness.log.Clear();
        player->SetToEventItems(test.category, test.eventId);
        // The own layers must stay on after a failed choice: hiding them before the event item is
        // found would leave the character undressed.
        EXPECT_TRUE(Active(Layers().dressImage));
        EXPECT_TRUE(Active(Layers().hairImage));
        EXPECT_TRUE(Active(Layers().accessoryImage));
        EXPECT_FALSE(NodeParser::eventDresses);
        EXPECT_TRUE(bench.harness.log.Contains(engine::LogLevel::Error, "varmo - no "));
    }
}

} // namespace
} // namespace varmo
