/*
 * Checks how the controller of the other characters turns indexes into pictures on its layers. One
 * fixture holds a single plain character drawn through SetSprite. The other holds five
 * customisable ones drawn through SetCustomizedSprite, whose variant and hair come from the
 * player's stored choices. Entries and pictures are put into the static chapter content before the
 * controller is created. A test then draws a character and compares each layer's picture,
 * visibility, colour or order, along with the logged errors.
 */
#include "game/stage/NpcController.h"

#include "engine/core/GameObject.h"
#include "engine/world/SpriteRenderer.h"
#include "game/model/NpcEntry.h"
#include "game/stage/LookContent.h"
#include "game/stage/StageBench.h"
#include "game/story/NodeParser.h"

#include <gtest/gtest.h>
#include <string>

namespace varmo {
namespace {

using test::Picture;

// An empty name in a case table stands for a layer with no picture, while any other name must have
// been added or the lookup throws.
std::shared_ptr<engine::Sprite> PictureOrNone(const std::string& key) {
    return key.empty() ? nullptr : Picture(key);
}

void AddPicturesOf(const NpcEntry& character) {
    // Shared by the hairs of the variants and the character's custom hairs, which live in separate
    // lists.
    auto addHair = [](const HairstyleEntry& hair) {
        for (const HairColorVariant& color : hair.hairColors) {
            test::AddPicture(color.sprite);
            test::AddPicture(color.backSprite);
        }
    };
    for (const NpcVariant& variant : character.variants) {
        // A plain character has faces but no skin picture, so its faces below are added even when
        // this is skipped.
        if (!variant.skin.sprite.empty()) {
            test::AddPicture(variant.skin.sprite);
        }
        for (const Emotion& face : variant.skin.emotions) {
            test::AddPicture(face.sprite);
        }
        for (const HairstyleEntry& hair : variant.hairs) {
            addHair(hair);
        }
    }
    for (const HairstyleEntry& hair : character.customHairs) {
        addHair(hair);
    }
    for (const DressEntry& dress : character.dresses) {
        test::AddPicture(dress.sprite);
    }
    for (const AccessoryEntry& accessory : character.accessories) {
        // The "none" accessory has an entry but no picture name.
        if (!accessory.sprite.empty()) {
            test::AddPicture(accessory.sprite);
        }
    }
}

// A plain character as the content draws one: its body is its dress, no skin and no hair pictures, and a
// first accessory that is "none".
NpcEntry Plain() {
    NpcEntry mentor;
    mentor.name = "Mentor";
    NpcVariant variant;
    variant.skin = test::Skin(0, "Mentor");
    // Cleared after the faces were named, so MentorFace0 to MentorFace2 remain while the body
    // picture is gone.
    variant.skin.sprite.clear();
    HairstyleEntry noHair;
    // One unnamed colour keeps hair 0 with colour 0 a valid choice, so drawing it isn't an index
    // error.
    noHair.hairColors.emplace_back();
    variant.hairs = {noHair};
    mentor.variants = {variant};
    mentor.dresses = {test::Dress(0, "MentorBody")};
    mentor.accessories = {test::Accessory(0, "", "none", SortingOrderEnum::FrontLayer),
                          test::Accessory(1, "MentorHat", "head", SortingOrderEnum::Back)};
    return mentor;
}

// Customisable character n: three variants ("C<n>Skin<v>", hairs "C<n>V<v>Hair<h>"), three custom hairs
// ("C<n>Custom<h>"), one dress and a scarf.
NpcEntry Customisable(int n, NpcReferenceTypeEnum referenceType, int referenceId) {
    const std::string prefix = "C" + std::to_string(n);
    NpcEntry character;
    character.name = prefix;
    character.index = n;
    character.referenceType = referenceType;
    character.referenceId = referenceId;
    for (int v = 0; v < 3; ++v) {
        NpcVariant variant;
        // The names show where a picture came from: variant 2 of character 0 has the skin C0Skin2
        // and the hairs C0V2Hair0 and C0V2Hair1.
        variant.skin = test::Skin(v, prefix + "Skin" + std::to_string(v));
        for (int h = 0; h < 2; ++h) {
            variant.hairs.push_back(
                test::Hair(h, prefix + "V" + std::to_string(v) + "Hair" + std::to_string(h)));
        }
        character.variants.push_back(variant);
    }
    // Custom hairs belong to the character and not to a variant, so their names carry no variant
    // number.
    for (int h = 0; h < 3; ++h) {
        character.customHairs.push_back(test::Hair(h, prefix + "Custom" + std::to_string(h)));
    }
    character.dresses = {test::Dress(0, prefix + "Dress0")};
    character.accessories = {test::Accessory(0, prefix + "Scarf", "neck", SortingOrderEnum::AboveClothes)};
    return character;
}

const engine::SpriteRenderer& Layer(const engine::Ref<engine::SpriteRenderer>& layer) {
    return *layer;
}

class NpcPlainTest : public ::testing::Test {
protected:
    NpcPlainTest() {
        NodeParser::content.npcData = {Plain()};
        AddPicturesOf(NodeParser::content.npcData[0]);
        // The controller is created by reference under the bench's root; the fixture keeps only a
        // plain pointer to it.
        npc = &NpcController::Create(*bench.root);
    }

    const NpcController::Fields& Layers() const { return npc->Layers(); }
    static bool Active(const engine::Ref<engine::SpriteRenderer>& layer) {
        return layer->gameObject().activeSelf();
    }

    test::StageBench bench;
    NpcController* npc = nullptr;
};

TEST_F(NpcPlainTest, APlainCharacterIsItsBodyAndItsFaceWithoutASkin) {
    npc->SetSprite(0, 0, 0, 0, EmotionEnum::Smile, true, false, MonologueState::NoMonologue);

    EXPECT_FALSE(Active(Layers().skinImage));
    EXPECT_FALSE(Active(Layers().hairImage));
    EXPECT_FALSE(Active(Layers().hairBackImage));
    EXPECT_FALSE(Active(Layers().accessoriesImage)) << "an accessory without a picture hides its layer";
    EXPECT_TRUE(Active(Layers().dressImage));
    EXPECT_EQ(Layer(Layers().dressImage).sprite(), Picture("MentorBody"));
    EXPECT_EQ(Layer(Layers().emotionImage).sprite(), Picture("MentorFace1"));
    // Flipping applies to all seven layers, the hidden ones and the second face included, so a
    // layer shown later already faces the right way.
    for (const auto* layer :
         {&Layers().hairBackImage, &Layers().skinImage, &Layers().emotionImage, &Layers().falseEmotionImage,
          &Layers().dressImage, &Layers().accessoriesImage, &Layers().hairImage}) {
        EXPECT_TRUE(Layer(*layer).flipX());
    }

    // Accessory 1 has a picture, so the layer hidden a moment ago comes back and takes its sorting
    // order from the entry.
    npc->SetSprite(0, 0, 0, 1, EmotionEnum::Normal, false, false, MonologueState::NoMonologue);
    EXPECT_TRUE(Active(Layers().accessoriesImage));
    EXPECT_EQ(Layer(Layers().accessoriesImage).sortingOrder(), static_cast<int>(SortingOrderEnum::Back));
    EXPECT_FALSE(Layer(Layers().dressImage).flipX());
}

TEST_F(NpcPlainTest, ASilhouetteIsBlackUntilTheNextDrawingWithoutIt) {
    npc->SetSprite(0, 0, 0, 1, EmotionEnum::Normal, false, true, MonologueState::NoMonologue);
    for (const auto* layer : {&Layers().hairBackImage, &Layers().skinImage, &Layers().emotionImage,
                              &Layers().dressImage, &Layers().accessoriesImage, &Layers().hairImage}) {
        EXPECT_EQ(Layer(*layer).color(), engine::Color::Black());
    }
    // The face blended in inside a monologue stays part of the silhouette.
    npc->SetSprite(0, 0, 0, 1, EmotionEnum::Smile, false, true, MonologueState::Monologue);
    // Long enough for the blend to end, so the new face is on the main face layer when its colour
    // is checked.
    bench.app.Advance(0.6);
    EXPECT_EQ(Layer(Layers().emotionImage).sprite(), Picture("MentorFace1"));
    EXPECT_EQ(Layer(Layers().emotionImage).color(), engine::Color::Black());

    // The face asked for is already the one shown, so the colour has to be reset even though the
    // picture stays the same.
    npc->SetSprite(0, 0, 0, 1, EmotionEnum::Smile, false, false, MonologueState::NoMonologue);
    for (const auto* layer : {&Layers().hairBackImage, &Layers().skinImage, &Layers().emotionImage,
                              &Layers().dressImage, &Layers().accessoriesImage, &Layers().hairImage}) {
        EXPECT_EQ(Layer(*layer).color(), engine::Color::White());
    }
}

TEST_F(NpcPlainTest, ContentIndexesOutOfRangeAreLoggedAndDrawnAsNothing) {
    // Mentor has one dress, so index 3 is out of range. Only that layer goes empty.
    npc->SetSprite(0, 3, 0, 0, EmotionEnum::Smile, false, false, MonologueState::NoMonologue);
    EXPECT_FALSE(Active(Layers().dressImage));
    EXPECT_EQ(Layer(Layers().emotionImage).sprite(), Picture("MentorFace1")) << "the rest still shows";
    EXPECT_TRUE(bench.log.Contains(engine::LogLevel::Error, "no dress of Mentor 3"));

    // An unknown character leaves nothing to draw, so layers filled by the call before must be
    // hidden again.
    npc->SetSprite(4, 0, 0, 0, EmotionEnum::Smile, false, false, MonologueState::NoMonologue);
    EXPECT_FALSE(Active(Layers().emotionImage));
    EXPECT_FALSE(Active(Layers().dressImage));
    EXPECT_TRUE(bench.log.Contains(engine::LogLevel::Error, "no character 4"));
}

TEST_F(NpcPlainTest, TheStoryNameIsTheAlternativeUnlessItIsEmpty) {
    EXPECT_EQ(npc->GetNpcStoryName(0, ""), "Mentor");
    EXPECT_EQ(npc->GetNpcStoryName(0, "Stranger"), "Stranger");
    // With an alternative name, an index that matches no character does no harm; without one the
    // result is empty.
    EXPECT_EQ(npc->GetNpcStoryName(5, "Stranger"), "Stranger");
    EXPECT_EQ(npc->GetNpcStoryName(5, ""), "");
}

class NpcCustomisedTest : public ::testing::Test {
protected:
    NpcCustomisedTest() {
        // The third argument is the character referred to. Characters 1 to 3 take their variant
        // from elsewhere; 0 and 4 use their own choice.
        NodeParser::content.npcCustomizedData = {
            Customisable(0, NpcReferenceTypeEnum::None, 0),
            Customisable(1, NpcReferenceTypeEnum::Hero, 0),
            Customisable(2, NpcReferenceTypeEnum::OtherNpc, 0),
            Customisable(3, NpcReferenceTypeEnum::Self, 0),
            Customisable(4, NpcReferenceTypeEnum::None, 0),
        };
        for (const NpcEntry& character : NodeParser::content.npcCustomizedData) {
            AddPicturesOf(character);
        }
        // One variant choice per character. The entries of 1, 2 and 3 differ from the variants
        // expected below, so reading a character's own entry instead of the referenced one would
        // fail. The 7 is beyond the three variants.
        bench.SetBookEntry("npc", "2|0|1|0|7");
        // The first number is the main character's skin; character 1 refers to the hero and so
        // gets variant 1.
        bench.SetBookEntry("items", "1|2|0|2|0");
        npc = &NpcController::Create(*bench.root);
    }

    const NpcController::Fields& Layers() const { return npc->Layers(); }

    test::RigBench bench;
    NpcController* npc = nullptr;
};

TEST_F(NpcCustomisedTest, TheVariantAndTheHairFollowTheChoiceTheCharacterRefersTo) {
    struct Case {
        const char* name;
        int id;
        const char* npcHairs;
        int hairId;
        std::string skin;
        std::string hair;
        int race;
        int currentHair;
        bool logged;
    };
    // In the hair choices, -1 means no custom hair, and the node's hair id then picks from the
    // variant's list. Character 2 borrows the variant but reads its own hair entry, the third.
    // Character 3 borrows both, so its custom hair even comes from character 0's list, as
    // C0Custom1.
    const Case cases[] = {
        {"its own variant with the node's hair", 0, "-1|-1|-1|-1|-1", 1, "C0Skin2", "C0V2Hair1", 2, 1, false},
        {"its own custom hair whatever the node asks", 0, "2|-1|-1|-1|-1", 0, "C0Skin2", "C0Custom2", 2, 2,
         false},
        {"the main character's skin as its variant", 1, "-1|-1|-1|-1|-1", 0, "C1Skin1", "C1V1Hair0", 1, 0,
         false},
        {"another character's variant", 2, "-1|-1|0|-1|-1", 1, "C2Skin2", "C2Custom0", 2, 0, false},
        {"the referenced character's race and custom hair", 3, "1|-1|-1|-1|-1", 0, "C3Skin2", "C0Custom1", 2,
         1, false},
        {"a referenced character without custom hair wears the node's", 3, "-1|-1|-1|-1|-1", 1, "C3Skin2",
         "C3V2Hair1", 2, 1, false},
        {"a variant beyond the list is drawn as nothing", 4, "-1|-1|-1|-1|-1", 0, "", "", 7, 0, true},
        {"a custom hair beyond the list is drawn as nothing", 0, "5|-1|-1|-1|-1", 0, "C0Skin2", "", 2, 5,
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Set after the controller was created and anew for each case, so a draw has to use the
        // present choice.
        bench.SetBookEntry("npcHairs", test.npcHairs);
        // An error left from an earlier case would otherwise count for this one.
        bench.harness.log.Clear();

        npc->SetCustomizedSprite(test.id, 0, test.hairId, 0, EmotionEnum::Smile, false, false,
                                 MonologueState::NoMonologue);

        EXPECT_EQ(Layer(Layers().skinImage).sprite(), PictureOrNone(test.skin));
        // Smile is face 1. Without a skin there is no face either, since the faces belong to the
        // variant.
        EXPECT_EQ(Layer(Layers().emotionImage).sprite(),
                  PictureOrNone(test.skin.empty() ? "" : test.skin + "Face1"));
        EXPECT_EQ(Layer(Layers().hairImage).sprite(),
                  PictureOrNone(test.hair.empty() ? "" : test.hair + "_0"));
        EXPECT_EQ(Layer(Layers().hairBackImage).sprite(),
                  PictureOrNone(test.hair.empty() ? "" : test.hair + "Back_0"));
        // The dress doesn't depend on the variant, so it is drawn even when the variant is out of
        // range.
        EXPECT_EQ(Layer(Layers().dressImage).sprite(), Picture("C" + std::to_string(test.id) + "Dress0"));
        const ICustomizable::ItemIndexes indexes = npc->GetItemSpriteIndexes();
        // The indexes report the choice as stored, so 7 and 5 come back although nothing is drawn
        // for them.
        EXPECT_EQ(indexes[Slot(CategoryType::Npc)], test.race);
        EXPECT_EQ(indexes[Slot(CategoryType::NpcHair)], test.currentHair);
        EXPECT_EQ(bench.harness.log.Contains(engine::LogLevel::Error, "drawn as nothing"), test.logged);
    }
}

} // namespace
} // namespace varmo
