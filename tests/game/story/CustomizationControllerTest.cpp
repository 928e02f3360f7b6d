/*
 * Drives the look editor through a LookEditorStage and checks what it leaves in the stored
 * entries, on the heroine's rig and on the stage around her. A typical test opens the editor by
 * one of its entry calls, taps cards, goes through the shopping cart and confirmation, then runs
 * half a second before it reads the results. Content and several flags live in static members of
 * NodeParser, so tests set them before the editor opens. Smaller tests cover the preview view, the
 * navigation bar button and the play button on their own.
 */
#include "game/story/customization/CustomizationController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/world/SpriteRenderer.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/shell/NotificationSnackBar.h"
#include "game/stage/BackgroundHandler.h"
#include "game/stage/CameraController.h"
#include "game/stage/LookContent.h"
#include "game/stage/NpcController.h"
#include "game/stage/PlayerController.h"
#include "game/stage/StageBench.h"
#include "game/story/LookEditorStage.h"
#include "game/story/NodeParser.h"
#include "game/story/customization/CustomizationModel.h"
#include "game/story/customization/CustomizationNavBarButton.h"
#include "game/story/customization/CustomizationPlayButton.h"
#include "game/story/customization/CustomizationViewObject.h"

#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace varmo {
namespace {

using State = CustomizationController::State;
using test::LookEditorStage;

// The stored look holds five numbers in the order skin, hair, hair colour, dress, accessory. Skin
// 1, hair 1 and dress 2 with the rest untouched give "1|1|0|2|0".
constexpr const char* Items = "Amber Gateitems";

// A stage whose heroine wears skin 0, shop hair 0 in colour 0, shop dress 0 and shop glasses.
class CustomizationControllerTest : public ::testing::Test {
protected:
    // The entry must be stored before SetServerSprites, which dresses the heroine from it.
    CustomizationControllerTest() {
        stage.SetEntry(Items, "0|0|0|0|0");
        stage.Player().SetServerSprites();
    }

    LookEditorStage stage;
};

TEST_F(CustomizationControllerTest, AConfirmedLookIsWrittenPutOnTheHeroineAndEndsTheEditorOnce) {
    stage.Editor().OnboardingCustomization();
    ASSERT_EQ(stage.Editor().GetState(), State::Open);
    EXPECT_EQ(stage.Editor().Categories(),
              (std::vector<CategoryType>{CategoryType::Skin, CategoryType::Hair, CategoryType::Dress,
                                         CategoryType::Accessory}));
    stage.Tap(CategoryType::Dress, 2);
    stage.Tap(CategoryType::Hair, 1);
    stage.Tap(CategoryType::Skin, 1);
    // The preview is on the rig at once.
    EXPECT_EQ(stage.Player().Layers().dressImage->sprite(), test::Picture("ShopDress2"));

    stage.Editor().CreateShoppingCart();
    EXPECT_EQ(stage.Editor().GetState(), State::Open)
        << "nothing to pay: the confirmation page, not the shop";
    // The second call comes before any time has passed and must change nothing: the end event is
    // counted once, so the story can't advance twice for one look.
    stage.Editor().ConfirmCustomization();
    stage.Editor().ConfirmCustomization();
    stage.RunSeconds(0.5);

    EXPECT_EQ(stage.Entry(Items), "1|1|0|2|0");
    EXPECT_EQ(stage.ends, 1);
    EXPECT_EQ(stage.Editor().GetState(), State::Closed);
    ASSERT_TRUE(stage.Player().DressData());
    EXPECT_EQ(stage.Player().DressData()->index, 2);
    EXPECT_EQ(stage.Player().GetPlayerPosition(), PlayerPosition::Left);
}

TEST_F(CustomizationControllerTest, AnItemStillUnpaidIsNeverSaved) {
    // A currency makes shop dress 1 an item to pay for, so opening the cart leads to the shop
    // instead of the confirmation page.
    NodeParser::content.dressDataShop[1].currency = Currency::Crystal;
    stage.Editor().OnboardingCustomization();
    stage.Tap(CategoryType::Dress, 1);
    stage.Editor().CreateShoppingCart();
    ASSERT_EQ(stage.Editor().GetState(), State::InShop);

    // Confirming in the shop with the dress unpaid is refused: no end event, the old entry stays,
    // and the editor remains in the shop.
    stage.Editor().ConfirmCustomization();
    stage.RunSeconds(0.5);
    EXPECT_EQ(stage.ends, 0);
    EXPECT_EQ(stage.Entry(Items), "0|0|0|0|0");
    EXPECT_EQ(stage.Editor().GetState(), State::InShop);

    stage.Editor().CloseShoppingCart();
    EXPECT_EQ(stage.Editor().GetState(), State::Open);
    // Choosing free dress 2 replaces the unpaid one in the selection, so the same confirm call now
    // succeeds without another visit to the cart.
    stage.Tap(CategoryType::Dress, 2);
    stage.Editor().ConfirmCustomization();
    stage.RunSeconds(0.5);
    EXPECT_EQ(stage.ends, 1);
    EXPECT_EQ(stage.Entry(Items), "0|0|0|2|0");
}

TEST_F(CustomizationControllerTest, AnEditorOpenedInsideTheEndHandlerKeepsWorking) {
    std::vector<CustomizationType> opened;
    // The handler opens a new editor while the old one is still announcing its end, so the
    // controller must have finished its own clean-up before it raises the event. The handler opens
    // at most two: the first confirm brings the second editor, and the confirm after that brings
    // the third, which stays open.
    CustomizationController::OnCustomizationEnd.Subscribe([this, &opened] {
        if (opened.size() < 2) {
            stage.Editor().CasualCustomization();
            opened.push_back(stage.Editor().GetCustomizationType());
        }
    });
    stage.Editor().OnboardingCustomization();
    stage.Editor().ConfirmCustomization();
    stage.RunSeconds(0.5);
    ASSERT_EQ(opened, std::vector<CustomizationType>{CustomizationType::Casual});
    EXPECT_EQ(stage.Editor().GetState(), State::Open);

    // The second editor hears its cards and confirms like the first.
    stage.Tap(CategoryType::Hair, 2);
    EXPECT_EQ(stage.Editor().View()->GetCurrentSpriteIndex(CategoryType::Hair), 2);
    stage.Editor().ConfirmCustomization();
    stage.RunSeconds(0.5);
    // Only hair changed in the second editor. The first one was confirmed without a tap, so the
    // other four numbers are still those of the fixture.
    EXPECT_EQ(stage.Entry(Items), "0|2|0|0|0");
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(stage.ends, 2);
    EXPECT_EQ(stage.Editor().GetState(), State::Open) << "the handler's third editor is open";
}

TEST_F(CustomizationControllerTest, AnEditorAlreadyOpenRefusesAnotherEntry) {
    // The first entry wins. The casual and character calls that follow return without changing the
    // type or the state, so a running session keeps its selection.
    stage.Editor().OnboardingCustomization();
    stage.Editor().CasualCustomization();
    stage.Editor().NpcCustomization(0);
    EXPECT_EQ(stage.Editor().GetCustomizationType(), CustomizationType::Onboarding);
    EXPECT_EQ(stage.Editor().GetState(), State::Open);
}

TEST_F(CustomizationControllerTest, AnEditorWithNothingToShowEndsAtOnceSoTheStoryGoesOn) {
    NpcController& npc = stage.Npc();
    npc.gameObject().SetActive(true);
    // No event set is added for position 5, so there are no tabs to offer. The editor must still
    // raise its end event, since a story step waiting for it would otherwise hang, and it leaves
    // the character, the game UI and the heroine's place as they were.
    stage.Editor().EventCustomization({CategoryType::EventDress, CategoryType::EventHair}, 5);
    stage.RunSeconds(0.5);
    EXPECT_EQ(stage.ends, 1);
    EXPECT_EQ(stage.Editor().GetState(), State::Closed);
    EXPECT_TRUE(npc.gameObject().activeSelf());
    EXPECT_TRUE(stage.gameUI->activeSelf());
    EXPECT_EQ(stage.Player().GetPlayerPosition(), PlayerPosition::Left);
}

TEST_F(CustomizationControllerTest, TheCasualBackgroundSwapLetsNoWaitingStageStepMoveOn) {
    BackgroundHandler& background = *NodeParser::sceneData.camera->Background();
    // The story shows background 2. The casual editor puts 0 behind the heroine while it is open
    // and brings 2 back on confirmation.
    ASSERT_TRUE(background.SetBackground(2, 0, false, true));
    int stageChanges = 0;
    // Subscribed after the set-up's own background change, so only swaps made by the editor could
    // be counted. A story step waiting on this event would take such a swap for its own and move
    // on too early.
    CameraController::NodeFinished.Subscribe([&stageChanges] { ++stageChanges; });
    NpcController& npc = stage.Npc();
    npc.gameObject().SetActive(true);
    // The UI starts hidden, yet it is expected to be visible after confirmation: closing the
    // editor turns it on whatever its state was before.
    stage.gameUI->SetActive(false);

    stage.Editor().CasualCustomization();
    stage.RunSeconds(0.5);
    EXPECT_EQ(stageChanges, 0);
    EXPECT_FALSE(npc.gameObject().activeSelf());
    EXPECT_EQ(background.currentBg().id, 0);

    stage.Editor().ConfirmCustomization();
    stage.RunSeconds(0.5);
    EXPECT_EQ(stageChanges, 0);
    EXPECT_TRUE(npc.gameObject().activeSelf());
    EXPECT_TRUE(stage.gameUI->activeSelf());
    EXPECT_EQ(background.currentBg().id, 2);
    EXPECT_EQ(stage.ends, 1);
}

TEST_F(CustomizationControllerTest, AMandatoryStartDressesTheListedSlotsInTheSectionsLastItems) {
    NodeParser::ChapterContent& content = NodeParser::content;
    // Hairs 0 and 2 belong to section 1 and hair 1 does not, so the last hair of the section is 2.
    // For dresses the last one is 0.
    content.hairData[0].section = 1;
    content.hairData[1].section = 2;
    content.hairData[2].section = 1;
    content.dressData[0].section = 1;
    stage.SetEntry(Items, "1|0|1|2|0");

    stage.Editor().MandatoryCustomization({CategoryType::Hair, CategoryType::Dress}, 1);
    stage.RunSeconds(0.5);

    // Items from the section lists are stored as the bitwise complement of their index, which
    // keeps them apart from shop items, stored as zero or more. Hair 2 becomes ~2 = -3 and dress 0
    // becomes ~0 = -1. Hair colour drops from 1 to 0, while skin 1 and accessory 0 are not in the
    // listed slots and stay.
    EXPECT_EQ(stage.Entry(Items), "1|-3|0|-1|0");
    ASSERT_EQ(stage.Editor().GetState(), State::Open);
    EXPECT_EQ(stage.Editor().GetCustomizationType(), CustomizationType::Mandatory);
    EXPECT_EQ(stage.Editor().Categories(),
              (std::vector<CategoryType>{CategoryType::Hair, CategoryType::Dress}));
    ASSERT_TRUE(stage.Player().HairData());
    EXPECT_EQ(stage.Player().HairData()->index, ~2);
    EXPECT_TRUE(stage.Player().gameObject().activeSelf());
}

// One event set of each kind at event position 1 (after an empty set 0), three items each.
struct EventCase {
    // Shown when a case fails and also used to build the test's name, so it has to differ from
    // case to case.
    const char* what;
    CategoryType tab;
    // Entry with one number per event position, each a set of bits for the items taken. The first
    // item has the highest bit: with three items, item 0 counts 4, item 1 counts 2 and item 2
    // counts 1.
    std::string paidKey;
    // Entry with one number per event position, holding the plain index of the item worn there.
    std::string choiceKey;
    std::string paidBefore;
    int chosen;
    // The chosen item's bit is added to those already present: 4 with item 2 gives 5, and 2 with
    // item 1 stays 2. Numbers of other events are kept, and a list too short for the position
    // grows, so "3" becomes "3|4".
    std::string paidAfter;
    std::string choiceAfter;
};

// GoogleTest finds this function by argument-dependent lookup and prints the label instead of the
// raw bytes of the struct.
void PrintTo(const EventCase& event, std::ostream* out) {
    *out << event.what;
}

class EventConfirmTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventConfirmTest, RecordsTheChosenItemAsAFlagOfItsEventAndTakesTheCostumeOff) {
    const EventCase& event = GetParam();
    LookEditorStage stage;
    stage.SetEntry(Items, "0|0|0|0|0");
    NodeParser::ChapterContent& content = NodeParser::content;
    EventDressEntry dresses;
    EventHairstyleEntry hairs;
    EventAccessoryEntry accessories;
    for (int item = 0; item < 3; ++item) {
        const std::string name = std::to_string(item);
        dresses.dresses.push_back(test::Dress(item, "Gown" + name));
        hairs.hairs.push_back(test::Hair(item, "Updo" + name));
        accessories.accessories.push_back(
            test::Accessory(item, "Tiara" + name, "tiara" + name, SortingOrderEnum::FrontLayer));
        test::AddPicture("Gown" + name);
        // Hair pictures carry the colour index as a suffix, so only colour 0 exists for these
        // hairs.
        test::AddPicture("Updo" + name + "_0");
        test::AddPicture("Tiara" + name);
    }
    // After the resize each list holds exactly one set, so the sets pushed below land at position
    // 1, the same value as their index field and the position passed to the editor.
    content.eventDressData.resize(1);
    content.eventHairData.resize(1);
    content.eventAccessoryData.resize(1);
    dresses.index = hairs.index = accessories.index = 1;
    content.eventDressData.push_back(dresses);
    content.eventHairData.push_back(hairs);
    content.eventAccessoryData.push_back(accessories);
    stage.SetEntry(event.paidKey, event.paidBefore);
    stage.SetEntry(event.choiceKey, "0|0");

    stage.Editor().EventCustomization({event.tab}, 1);
    ASSERT_EQ(stage.Editor().GetState(), State::Open);
    stage.Tap(event.tab, event.chosen);
    stage.Editor().CreateShoppingCart();
    stage.Editor().ConfirmCustomization();
    stage.RunSeconds(0.5);

    EXPECT_EQ(stage.Entry(event.paidKey), event.paidAfter);
    EXPECT_EQ(stage.Entry(event.choiceKey), event.choiceAfter);
    EXPECT_EQ(stage.Entry(Items), "0|0|0|0|0") << "an event editor leaves the stored look alone";
    EXPECT_EQ(stage.ends, 1);
    const PlayerController::Fields& layers = stage.Player().Layers();
    // The costume and event hair are worn only inside the editor. Once it has ended, their layers
    // must be off so that the heroine's normal look shows again.
    EXPECT_FALSE(layers.costumeImage->gameObject().activeSelf());
    EXPECT_FALSE(layers.eventHairImage->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Flags, EventConfirmTest,
    ::testing::Values(EventCase{"a first dress choice", CategoryType::EventDress, "Amber GateeDPaid",
                                "Amber GateeventDresses", "0|0", 1, "0|2", "0|1"},
                      EventCase{"the last dress beside the first", CategoryType::EventDress,
                                "Amber GateeDPaid", "Amber GateeventDresses", "0|4", 2, "0|5", "0|2"},
                      EventCase{"a dress taken before", CategoryType::EventDress, "Amber GateeDPaid",
                                "Amber GateeventDresses", "7|2", 1, "7|2", "0|1"},
                      EventCase{"an event beyond the stored list", CategoryType::EventHair,
                                "Amber GateeHPaid", "Amber GateeventHairs", "3", 0, "3|4", "0|0"},
                      EventCase{"an accessory", CategoryType::EventAccessory, "Amber GateeAPaid",
                                "Amber GateeventAccessories", "1|1", 0, "1|5", "0|0"}),
    [](const ::testing::TestParamInfo<EventCase>& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            // GoogleTest allows only letters, digits and underscores here, so "an accessory"
            // becomes "an_accessory". The cast is needed because isalnum is undefined for negative
            // char values.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// A customisable character with two variants and the given number of custom hairs.
NpcEntry Character(int customHairs) {
    NpcEntry character;
    character.name = "Yan";
    // Variant n gets skin index n and its own picture, so a tap on card 1 can be told from the
    // stored variant 0.
    for (int variant = 0; variant < 2; ++variant) {
        NpcVariant look;
        look.variantName = "look" + std::to_string(variant);
        look.skin = test::Skin(variant, "YanSkin" + std::to_string(variant));
        test::AddPicture(look.skin.sprite);
        character.variants.push_back(look);
    }
    for (int hair = 0; hair < customHairs; ++hair) {
        character.customHairs.push_back(test::Hair(hair, "YanHair" + std::to_string(hair)));
        test::AddPicture("YanHair" + std::to_string(hair) + "_0");
    }
    return character;
}

struct NpcCase {
    // With none or one there is nothing to choose, so the hair tab appears only from two hairs up.
    int customHairs;
    // The tabs shown and the stored hair afterwards ("-1": the character's own, as before).
    std::vector<CategoryType> tabs;
    std::string storedHairs;
};

void PrintTo(const NpcCase& npcCase, std::ostream* out) {
    *out << npcCase.customHairs << " custom hairs";
}

class NpcEditorTest : public ::testing::TestWithParam<NpcCase> {};

// The stored hair depends on how many custom hairs exist. None keeps "-1", a single one is written
// as "0" although no tab offered it, and with three the tapped index "1" is written.
TEST_P(NpcEditorTest, ConfirmsWithoutTheShopAndWritesOnlyAHairTheCharacterHas) {
    const NpcCase& npcCase = GetParam();
    LookEditorStage stage;
    NodeParser::content.npcCustomizedData = {Character(npcCase.customHairs)};
    stage.SetEntry("Amber Gatenpc", "0");
    stage.SetEntry("Amber GatenpcHairs", "-1");

    stage.Editor().NpcCustomization(0);
    ASSERT_EQ(stage.Editor().GetState(), State::Open);
    EXPECT_EQ(stage.Editor().Categories(), npcCase.tabs);
    stage.Tap(CategoryType::Npc, 1);
    // The hair card may be tapped only where its tab exists, which is the same condition as in the
    // expected tabs.
    if (npcCase.customHairs > 1) {
        stage.Tap(CategoryType::NpcHair, 1);
    }
    // A character look has nothing to pay for, so this call alone finishes the editor and no
    // separate confirmation follows.
    stage.Editor().CreateShoppingCart();
    stage.RunSeconds(0.5);

    EXPECT_EQ(stage.ends, 1);
    EXPECT_EQ(stage.Entry("Amber Gatenpc"), "1");
    EXPECT_EQ(stage.Entry("Amber GatenpcHairs"), npcCase.storedHairs);
}

INSTANTIATE_TEST_SUITE_P(CustomHairs, NpcEditorTest,
                         ::testing::Values(NpcCase{0, {CategoryType::Npc}, "-1"},
                                           NpcCase{1, {CategoryType::Npc}, "0"},
                                           NpcCase{3, {CategoryType::Npc, CategoryType::NpcHair}, "1"}),
                         [](const ::testing::TestParamInfo<NpcCase>& info) {
                             return std::to_string(info.param.customHairs) + "CustomHairs";
                         });

TEST(CustomizationViewObjectTest, PaintsTheCardIntoItsLayersAndHandsTheLookBackToTheRig) {
    LookEditorStage stage;
    PlayerController& player = stage.Player();
    // Hidden first, so that the test can see the view turn the rig on and, at the end, put it back
    // to hidden.
    player.gameObject().SetActive(false);
    auto view = std::make_unique<CustomizationViewObject>(player);
    EXPECT_TRUE(player.gameObject().activeSelf());
    EXPECT_EQ(player.GetPlayerPosition(), PlayerPosition::Center);

    ItemToCustomizationCardDto hair;
    hair.category = CategoryType::Hair;
    hair.itemId = 2;
    hair.sprite = test::Picture("ShopHair2_0");
    hair.additionalSprite = test::Picture("ShopHair2Back_0");
    view->SetSelectedSprite(hair);
    EXPECT_EQ(player.Layers().hairImage->sprite(), hair.sprite);
    EXPECT_EQ(player.Layers().hairBackImage->sprite(), hair.additionalSprite);
    // This overload names no category: it repaints the slot of the card chosen last, here the
    // hair, with the front and back pictures of another colour. The colour index is set separately
    // and must match the pictures.
    view->SetSelectedSprite(test::Picture("ShopHair2_1"), test::Picture("ShopHair2Back_1"));
    view->SetHairColorIndex(1);
    const CustomizationViewObject::ViewSprites sprites = view->GetCurrentSpritesFromView();
    EXPECT_EQ(sprites[Slot(CategoryType::Hair)], test::Picture("ShopHair2_1"));
    // The hair's back picture is returned under the NoHairBack slot, not together with the front
    // one.
    EXPECT_EQ(sprites[Slot(CategoryType::NoHairBack)], test::Picture("ShopHair2Back_1"));

    ItemToCustomizationCardDto npcHair;
    npcHair.category = CategoryType::NpcHair;
    // An index other than 0 makes it visible that the view ignored the card instead of storing it.
    npcHair.itemId = 7;
    view->SetSelectedSprite(npcHair);
    EXPECT_EQ(view->GetCurrentSpriteIndex(CategoryType::NpcHair), 0)
        << "the heroine has no character hair layer";

    // Ending the view passes the chosen hair and colour to the player and returns her to the left,
    // where the story expects her.
    view->EndCustomization();
    EXPECT_FALSE(player.gameObject().activeSelf());
    EXPECT_EQ(player.GetPlayerPosition(), PlayerPosition::Left);
    ASSERT_TRUE(player.HairData());
    EXPECT_EQ(player.HairData()->index, 2);
    EXPECT_EQ(player.HairColorIndex(), 1);
}

struct NavCase {
    const char* what;
    bool animationDone;
    bool lineTyped;
    bool eventDresses;
    // True only if both permissions are given and no event costume is worn. In that case the
    // casual editor opens and the game UI is hidden.
    bool opens;
    // Only the costume case tells the reader why nothing opened. A running animation or a line
    // still being typed blocks the button silently.
    bool blockedMessage;
};

TEST(CustomizationNavBarButtonTest, OpensTheReadersEditorOnlyBetweenLinesAndNotInACostume) {
    const std::vector<NavCase> cases{
        {"between lines", true, true, false, true, false},
        {"while an animation runs", false, true, false, false, false},
        {"while a line is typed", true, false, false, false, false},
        {"in an event costume", true, true, true, false, true},
    };
    for (const NavCase& navCase : cases) {
        SCOPED_TRACE(navCase.what);
        LookEditorStage stage;
        NotificationSnackBar& bar =
            *stage.harness.SingletonObject("SnackBarArea/SnackBar")->GetComponent<NotificationSnackBar>();
        // The bar starts hidden, so if it is active after the click, the click has shown it.
        bar.gameObject().SetActive(false);
        NodeParser::customizationAllowedAnimation = navCase.animationDone;
        NodeParser::customizationAllowedText = navCase.lineTyped;
        NodeParser::eventDresses = navCase.eventDresses;
        auto& button = stage.canvas->AddComponent<CustomizationNavBarButton>(
            CustomizationNavBarButton::Fields{stage.editor, stage.gameUI});

        button.OnClick();
        EXPECT_EQ(stage.Editor().GetState() == State::Open, navCase.opens);
        EXPECT_EQ(stage.Editor().GetCustomizationType() == CustomizationType::Casual, navCase.opens);
        EXPECT_EQ(stage.gameUI->activeSelf(), !navCase.opens);
        EXPECT_EQ(bar.gameObject().activeSelf(), navCase.blockedMessage);
        // These flags are static and outlive the stage, so they go back to their usual values
        // before the next case or test.
        NodeParser::customizationAllowedAnimation = true;
        NodeParser::customizationAllowedText = true;
        NodeParser::eventDresses = false;
    }
}

TEST(CustomizationPlayButtonTest, ANewReaderUnlocksItByReachingTheAccessoriesTab) {
    // A stored tutorial value leaves the button usable from the start. Without one it stays locked
    // on the hair tab and opens on the accessories tab, so a new reader has seen the tabs before
    // playing.
    for (const bool setUpBefore : {false, true}) {
        SCOPED_TRACE(setUpBefore ? "a set-up done before" : "a first set-up");
        LookEditorStage stage;
        if (setUpBefore) {
            PlayerPrefsHandler::Store().SetInt(PlayerPrefsHandler::TUTORIAL_INT, 1);
        }
        auto& control = stage.canvas->AddComponent<engine::Button>();
        auto& play = stage.canvas->AddComponent<CustomizationPlayButton>(control);
        play.SetOnboarding();
        EXPECT_EQ(control.interactable(), setUpBefore);
        play.ChangeCategory(CategoryType::Hair);
        EXPECT_EQ(control.interactable(), setUpBefore);
        play.ChangeCategory(CategoryType::Accessory);
        EXPECT_TRUE(control.interactable());
    }
}

} // namespace
} // namespace varmo
