/*
 * Exercises the look editor's view over test look lists: tab swipes, the framed card, the hair
 * colour picker, the hint panel, card contents, the grid's cells and the drag hint's movement.
 * Each test builds its own ViewStage and calls Open, which builds the model and view object and
 * opens the first tab. It then drives the view through calls such as ChangeCategory or
 * ChangeHairColor and reads the result from scene objects, the view object, NodeParser::kall or
 * the sent events. Changes to the look lists come before Open, since Open builds the model whose
 * cards are shown.
 */
#include "engine/core/GameObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualList.h"
#include "engine/world/SpriteRenderer.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/stage/LookContent.h"
#include "game/stage/PlayerController.h"
#include "game/story/LookEditorStage.h"
#include "game/story/NodeParser.h"
#include "game/story/customization/CustomizationCard.h"
#include "game/story/customization/CustomizationModel.h"
#include "game/story/customization/CustomizationOptimizedScrollView.h"
#include "game/story/customization/CustomizationViewObject.h"
#include "game/story/customization/CustomizationViewUI.h"
#include "game/story/customization/DragHolderAnimation.h"
#include "game/ui/RoundedRect.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace varmo {
namespace {

// The editor view over the test look lists, opened by hand on the main character with the tabs a test asks
// for (the controller stays closed).
class ViewStage : public test::LookEditorStage {
public:
    // Adds one Npc entry to the shared content before a model is built: two variants with the
    // skins Skin0 and Skin1, and two hairs of its own, so that both the Npc and NpcHair tabs have
    // something to show.
    ViewStage() {
        engine::GameObject& page = *canvas->Find("Customization/CustomizationPanel");
        view = page.GetComponent<CustomizationViewUI>();
        NpcEntry npc;
        npc.index = NpcIndex;
        for (int variant = 0; variant < 2; ++variant) {
            NpcVariant look;
            look.skin = test::Skin(variant, "Skin" + std::to_string(variant));
            npc.variants.push_back(look);
        }
        npc.customHairs = {test::Hair(0, "ShopHair0"), test::Hair(1, "ShopHair1")};
        NodeParser::content.npcCustomizedData.push_back(npc);
    }
    // This body runs before the members are destroyed, so the view ends its customization while
    // the model and view object it was started with still exist.
    ~ViewStage() {
        if (view) {
            view->EndCustomization();
        }
    }

    // Builds the view object on the stage's player and the model from the tabs, then starts the
    // view with both. Call it once per stage: a second call would replace the objects the running
    // view was started with.
    void Open(const std::vector<CategoryType>& tabs, CustomizationType type = CustomizationType::Onboarding,
              int section = 0) {
        viewObject = std::make_unique<CustomizationViewObject>(Player());
        model = std::make_unique<CustomizationModel>(tabs, section, type);
        view->StartCustomization(*model, *viewObject);
        // The first category of the model is opened, so the order of the tabs argument decides
        // where a test begins. The list must not be empty.
        view->ChangeCategory(model->GetCategoryItems().front().categoryId);
        // Lets some frames pass, so that a test looks at the cards and layout after the view has
        // had time to update.
        RunSeconds(0.1);
    }

    // The pointers refer to the grid's own cells, which are filled again when the category
    // changes. Collect them anew after each ChangeCategory instead of keeping an older list.
    std::vector<CustomizationCard*> ShownCards() const {
        std::vector<CustomizationCard*> cards;
        canvas->Find("Customization/CustomizationPanel/Cards")
            ->GetComponent<CustomizationOptimizedScrollView>()
            ->ForEachShownCard([&cards](CustomizationCard& card) { cards.push_back(&card); });
        return cards;
    }
    // The path is relative to the customization panel and must exist, because the result is
    // dereferenced at once. Inactive objects are found too, which lets tests check that something
    // is hidden.
    engine::GameObject& Find(const std::string& path) const {
        return *canvas->Find("Customization/CustomizationPanel/" + path);
    }

    // Serves both as the index of the Npc entry and as the section passed to Open; the two must
    // match for the Npc tabs to find their looks.
    static constexpr int NpcIndex = 40;
    engine::Ref<CustomizationViewUI> view;
    // Open hands this and the model to the view by reference, so both are kept here for as long as
    // the stage lives.
    std::unique_ptr<CustomizationViewObject> viewObject;
    std::unique_ptr<CustomizationModel> model;
};

using Tabs = std::vector<CategoryType>;

// One row of the swipe table: the shown tabs, the tab the swipe starts on, its direction, and the
// tab that must be open afterwards. When expected equals from, the swipe must change nothing.
struct SwipeCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    Tabs tabs;
    CategoryType from;
    bool isRight;
    CategoryType expected;
};

class SwipeTest : public ::testing::TestWithParam<SwipeCase> {};

// Opens the row's tabs, moves to the starting tab and swipes once. With all four player tabs, a
// swipe to the right from Skin gives Hair, and one to the left from Dress also gives Hair.
TEST_P(SwipeTest, OpensTheNextShownTabInTheSwipesDirectionOrStays) {
    const SwipeCase& c = GetParam();
    ViewStage stage;
    // The first tab tells which kind of customization a row needs. Npc rows also pass NpcIndex as
    // the section, while the others use section 0.
    const bool npc = c.tabs.front() == CategoryType::Npc;
    stage.Open(c.tabs, npc ? CustomizationType::Npc : CustomizationType::Onboarding,
               npc ? ViewStage::NpcIndex : 0);
    // Open has left the first tab open, so rows that start elsewhere, such as DressToAccessory,
    // need this step before the swipe.
    stage.view->ChangeCategory(c.from);
    stage.view->SwipeCostumization(c.isRight);
    EXPECT_EQ(stage.view->currentCategory(), c.expected);
}

// All four player tabs in the order a swipe to the right visits them. The later tests that need
// both hair and other tabs open this list as well.
const Tabs Player{CategoryType::Skin, CategoryType::Hair, CategoryType::Dress, CategoryType::Accessory};

// The rows cover a plain step each way, both ends of the list, and tabs left out of the
// customization. With only Skin and Dress shown, a swipe passes over Hair; with Dress first, a
// swipe to the left finds neither Hair nor Skin and stays.
INSTANTIATE_TEST_SUITE_P(
    Tables, SwipeTest,
    ::testing::Values(
        SwipeCase{"SkinToHair", Player, CategoryType::Skin, true, CategoryType::Hair},
        SwipeCase{"HairToDress", Player, CategoryType::Hair, true, CategoryType::Dress},
        SwipeCase{"DressToAccessory", Player, CategoryType::Dress, true, CategoryType::Accessory},
        SwipeCase{"PastTheLastTab", Player, CategoryType::Accessory, true, CategoryType::Accessory},
        SwipeCase{"BeforeTheFirstTab", Player, CategoryType::Skin, false, CategoryType::Skin},
        SwipeCase{"DressBackToHair", Player, CategoryType::Dress, false, CategoryType::Hair},
        SwipeCase{"OverAHiddenHairTab",
                  {CategoryType::Skin, CategoryType::Dress},
                  CategoryType::Skin,
                  true,
                  CategoryType::Dress},
        SwipeCase{"BackOverAHiddenHairTab",
                  {CategoryType::Skin, CategoryType::Dress},
                  CategoryType::Dress,
                  false,
                  CategoryType::Skin},
        SwipeCase{"NoShownTabThatWay",
                  {CategoryType::Dress, CategoryType::Accessory},
                  CategoryType::Dress,
                  false,
                  CategoryType::Dress},
        SwipeCase{"NpcToItsHair",
                  {CategoryType::Npc, CategoryType::NpcHair},
                  CategoryType::Npc,
                  true,
                  CategoryType::NpcHair},
        SwipeCase{"NpcWithoutHairTab", {CategoryType::Npc}, CategoryType::Npc, true, CategoryType::Npc}),
    [](const auto& info) { return std::string(info.param.name); });

// Dress comes first in the list, so Open alone must select it: its mark is coloured, the worn
// dress is framed and reported, and the opening is sent as an event. The second half moves to Hair
// and then asks for a tab outside the list.
TEST(CustomizationViewTest, OpeningATabMarksItShowsOnlyTheCustomizationsTabsAndFramesTheWornItem) {
    ViewStage stage;
    stage.Open({CategoryType::Dress, CategoryType::Hair});
    EXPECT_TRUE(stage.Find("Tabs/Dress").activeSelf());
    EXPECT_TRUE(stage.Find("Tabs/Hair").activeSelf());
    EXPECT_FALSE(stage.Find("Tabs/Skin").activeSelf());
    EXPECT_EQ(stage.Find("Tabs/Dress/Checkmark").GetComponent<RoundedRect>()->color(),
              RoundedRect::SelectedMarkColor);
    const int worn = stage.viewObject->GetCurrentSpriteIndex(CategoryType::Dress);
    // Counting the frames closes a gap in the check per card: if the worn dress were not among the
    // shown cards, no frame at all would still satisfy every comparison in the loop.
    int framed = 0;
    for (CustomizationCard* card : stage.ShownCards()) {
        const bool frame = card->gameObject().Find("Frame")->activeSelf();
        EXPECT_EQ(frame, card->GetId() == worn) << card->GetId();
        framed += frame ? 1 : 0;
    }
    EXPECT_EQ(framed, 1);
    EXPECT_EQ(NodeParser::kall, worn);
    // Only the latest event is compared, so selections sent earlier do not matter. Its single
    // argument is the item's id written as text.
    const auto selected = stage.Sent("customization_item_selected");
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back(), std::vector<std::string>{std::to_string(worn)});
    const auto opened = stage.Sent("customization_category_open");
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), std::vector<std::string>{"Dress"});

    stage.view->ChangeCategory(CategoryType::Hair);
    EXPECT_EQ(stage.Find("Tabs/Dress/Checkmark").GetComponent<RoundedRect>()->color(),
              RoundedRect::UnselectedMarkColor);
    // A tab the customization does not show is not opened.
    stage.view->ChangeCategory(CategoryType::Skin);
    EXPECT_EQ(stage.view->currentCategory(), CategoryType::Hair);
}

// Covers the case where the worn item has no card: opening the tab must neither frame a card nor
// report a selection through NodeParser::kall.
TEST(CustomizationViewTest, AWornItemMissingFromTheCardsFramesNothing) {
    ViewStage stage;
    // The mandatory cards of section 3: none, so the worn dress is not among them.
    stage.Open({CategoryType::Dress}, CustomizationType::Mandatory, 3);
    // A marker value set after Open and before the tab is opened again. In the test above, opening
    // a tab stores the worn id here, so an unchanged 12345 shows that nothing was selected this
    // time.
    NodeParser::kall = 12345;
    stage.view->ChangeCategory(CategoryType::Dress);
    for (CustomizationCard* card : stage.ShownCards()) {
        EXPECT_FALSE(card->gameObject().Find("Frame")->activeSelf());
    }
    EXPECT_EQ(NodeParser::kall, 12345);
}

// Steps through four colours from index 2: forward to 3, forward again to 0, then back to 3. Both
// ends must wrap, and the selector, the view object's index and the sprites on the rig must agree.
TEST(CustomizationViewTest, HairColoursWrapAroundAndTheSelectorFollows) {
    ViewStage stage;
    stage.Open(Player);
    stage.view->ChangeCategory(CategoryType::Hair);
    // The list joins the two colours of ShopHair0 with two of ShopHair1. Indices 2 and 3 therefore
    // belong to ShopHair1, and index 3 is its colour 1, which explains the sprite names expected
    // below.
    std::vector<HairColorVariant> colors = test::Hair(0, "ShopHair0").hairColors;
    colors.push_back(test::Hair(1, "ShopHair1").hairColors[0]);
    colors.push_back(test::Hair(1, "ShopHair1").hairColors[1]);
    stage.view->SetHairColorViewUI(colors, 2);
    const auto selectorX = [&stage] {
        return stage.Find("HairColors/Colors/Selector")
            .GetComponent<engine::RectTransform>()
            ->anchoredPosition()
            .x;
    };
    // Dots stand 24 apart and the first is at 39, so index 2 gives 24 * 2 + 39 = 87 and index 3
    // gives 24 * 3 + 39 = 111.
    EXPECT_FLOAT_EQ(selectorX(), 24.0f * 2 + 39.0f);
    stage.view->ChangeHairColor(1);
    EXPECT_EQ(stage.viewObject->GetHairColorIndex(), 3);
    EXPECT_FLOAT_EQ(selectorX(), 111.0f);
    stage.view->ChangeHairColor(1);
    EXPECT_EQ(stage.viewObject->GetHairColorIndex(), 0);
    stage.view->ChangeHairColor(-1);
    EXPECT_EQ(stage.viewObject->GetHairColorIndex(), 3);
    // The rig wears the chosen colour, front and back.
    const auto renderers = stage.Player().GetRenderers();
    EXPECT_EQ(renderers[Slot(CategoryType::Hair)]->sprite(), test::Picture("ShopHair1_1"));
    EXPECT_EQ(renderers[Slot(CategoryType::NoHairBack)]->sprite(), test::Picture("ShopHair1Back_1"));
    // A dot picks its colour; a dot past the colours does nothing.
    stage.view->SetHairColor(1);
    EXPECT_EQ(stage.viewObject->GetHairColorIndex(), 1);
    // With four colours the valid indices are 0 to 3, so 4 is the first one past the end. The
    // index must stay at 1, and Dot4 must be hidden while Dot3 is shown.
    stage.view->SetHairColor(4);
    EXPECT_EQ(stage.viewObject->GetHairColorIndex(), 1);
    EXPECT_TRUE(stage.Find("HairColors/Colors/Dots/Dot3").activeSelf());
    EXPECT_FALSE(stage.Find("HairColors/Colors/Dots/Dot4").activeSelf());
    EXPECT_TRUE(stage.Find("HairColors/LeftButton").activeSelf());
}

// With a single colour there is nothing to choose, so the arrows, the dots and the selector all
// go. With the full list the picker returns on the hair tab and is hidden again on Dress.
TEST(CustomizationViewTest, AHairOfOneColourHidesThePickerAndOtherTabsHideItToo) {
    ViewStage stage;
    stage.Open(Player);
    stage.view->ChangeCategory(CategoryType::Hair);
    stage.view->SetHairColorViewUI(std::vector<HairColorVariant>{test::Hair(0, "ShopHair0").hairColors[0]},
                                   0);
    // The check uses activeInHierarchy because a part may be hidden through its parent, as the
    // selector is when Colors is inactive.
    for (const char* part : {"HairColors/LeftButton", "HairColors/RightButton", "HairColors/Colors",
                             "HairColors/Colors/Selector"}) {
        EXPECT_FALSE(stage.Find(part).activeInHierarchy()) << part;
    }
    stage.view->SetHairColorViewUI(test::Hair(0, "ShopHair0").hairColors, 0);
    stage.view->ChangeCategory(CategoryType::Hair);
    EXPECT_TRUE(stage.Find("HairColors/Colors").activeSelf());
    stage.view->ChangeCategory(CategoryType::Dress);
    EXPECT_FALSE(stage.Find("HairColors/Colors").activeSelf());
}

// The first stage has no tutorial value stored: the hint appears on the first visit to Hair, goes
// on Dress and does not return on the second visit. The second stage has the value set to 1, so
// even the first visit shows no hint.
TEST(CustomizationViewTest, TheFirstReadersHintShowsOncePerPickerOnlyOnTheHairTabAndNeverAfterTheTutorial) {
    {
        ViewStage stage;
        // The key is removed after the stage is built but before Open, so the customization starts
        // without a stored tutorial value.
        PlayerPrefsHandler::Store().DeleteKey(PlayerPrefsHandler::TUTORIAL_INT);
        stage.Open(Player);
        stage.view->ChangeCategory(CategoryType::Hair);
        EXPECT_TRUE(stage.Find("OnboardingPanel").activeSelf());
        stage.view->ChangeCategory(CategoryType::Dress);
        EXPECT_FALSE(stage.Find("OnboardingPanel").activeSelf()) << "the hint stays with the hair tab";
        stage.view->ChangeCategory(CategoryType::Hair);
        EXPECT_FALSE(stage.Find("OnboardingPanel").activeSelf());
    }
    ViewStage stage;
    PlayerPrefsHandler::Store().SetInt(PlayerPrefsHandler::TUTORIAL_INT, 1);
    stage.Open(Player);
    stage.view->ChangeCategory(CategoryType::Hair);
    EXPECT_FALSE(stage.Find("OnboardingPanel").activeSelf());
}

// Changes the first shop accessory before Open so that its card has a crystal price and a picture
// of its own, then shows dresses in the same grid to check that nothing of the accessory card is
// left behind.
TEST(CustomizationViewTest, ACardShowsItsPriceAndAnAccessoryCardOnlyItsShopPicture) {
    ViewStage stage;
    NodeParser::content.accessoryDataShop[0].currency = Currency::Crystal;
    NodeParser::content.accessoryDataShop[0].shopSprite = "ShopGlasses";
    stage.Open({CategoryType::Accessory, CategoryType::Dress});
    std::vector<CustomizationCard*> cards = stage.ShownCards();
    const auto shopGlasses =
        std::find_if(cards.begin(), cards.end(), [](CustomizationCard* card) { return card->GetId() == 0; });
    // Stops the test here if no card has id 0, since the next line dereferences the iterator.
    ASSERT_NE(shopGlasses, cards.end());
    engine::GameObject& card = (*shopGlasses)->gameObject();
    EXPECT_TRUE(card.Find("CrystalPrice")->activeSelf());
    EXPECT_EQ(card.Find("Accessory")->GetComponent<engine::Image>()->sprite(), test::Picture("ShopGlasses"));
    EXPECT_TRUE(card.Find("Accessory")->activeSelf());
    // The figure's layers are hidden by an alpha of 0, not by switching the objects off, so the
    // test reads the alpha rather than activeSelf.
    for (const char* layer :
         {"Figure/Skin", "Figure/Dress", "Figure/Hair", "Figure/HairBack", "Figure/Emotion"}) {
        EXPECT_FLOAT_EQ(card.Find(layer)->GetComponent<engine::Image>()->alpha(), 0.0f) << layer;
    }

    // The same cells now show dresses over the current look: the figure is back, the accessory gone.
    stage.view->ChangeCategory(CategoryType::Dress);
    cards = stage.ShownCards();
    ASSERT_FALSE(cards.empty());
    engine::GameObject& dress = cards.front()->gameObject();
    EXPECT_FALSE(dress.Find("Accessory")->activeSelf());
    EXPECT_FALSE(dress.Find("CrystalPrice")->activeSelf());
    EXPECT_FLOAT_EQ(dress.Find("Figure/Skin")->GetComponent<engine::Image>()->alpha(), 1.0f);
    EXPECT_EQ(dress.Find("Figure/Dress")->GetComponent<engine::Image>()->sprite(),
              cards.front()->cardInfo().sprite);
    // A dress card combines two sources: the dress comes from the card's own info, while the skin
    // is taken from the look being worn, where entry 1 is the skin sprite.
    EXPECT_EQ(dress.Find("Figure/Skin")->GetComponent<engine::Image>()->sprite(),
              stage.viewObject->GetCurrentSpritesFromView()[1]);
}

// Offers 60 dresses and checks that the model holds a card for each of them while the grid creates
// far fewer cells.
TEST(CustomizationViewTest, TheGridMakesOnlyTheCellsInView) {
    ViewStage stage;
    auto& dresses = NodeParser::content.dressDataShop;
    // Numbering goes on from the existing size, so the new dresses get the indices up to 59 and
    // the list ends with exactly 60.
    for (int index = static_cast<int>(dresses.size()); index < 60; ++index) {
        dresses.push_back(test::Dress(index, "ShopDress0"));
    }
    stage.Open({CategoryType::Dress});
    const engine::GameObject& content = stage.Find("Cards/Content");
    EXPECT_EQ(stage.model->GetCategoryItems()[0].cards.size(), 60u);
    // The two bounds leave room for changes in the layout: between 4 and 19 cells pass, while one
    // cell per card, 60 in all, would fail.
    EXPECT_LT(content.ChildCount(), 20);
    EXPECT_GT(content.ChildCount(), 3);
}

// One full movement takes two seconds: after the first the hint is near TargetY, and after the
// second it is back where it started. The tolerance of 0.5 allows for the position not being exact
// at the moment it is read.
TEST(CustomizationViewTest, TheDragHintBobsBetweenItsPlaceAndTenBelow) {
    ViewStage stage;
    stage.Open(Player);
    engine::GameObject& hint = stage.Find("DragHolderPlace/DragHolder");
    const float start = hint.transform().LocalPosition().y;
    stage.RunSeconds(1.0);
    EXPECT_NEAR(hint.transform().LocalPosition().y, DragHolderAnimation::TargetY, 0.5f);
    stage.RunSeconds(1.0);
    EXPECT_NEAR(hint.transform().LocalPosition().y, start, 0.5f);
}

} // namespace
} // namespace varmo
