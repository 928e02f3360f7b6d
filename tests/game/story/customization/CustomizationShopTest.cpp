/*
 * Buys items in the look editor's shop and checks that the crystal balance, the stored lists, the
 * loaded content and the line on the page agree, for refused and failed purchases too. ShopStage
 * turns the test looks into crystal items and sets a balance of 100. Open builds a model and hands
 * copies of the chosen cards to the shop view, and Buy then buys one line and lets time pass. Open
 * has to come before Buy, and lines count from 0 in the order in which the cards were given.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/story/LookEditorStage.h"
#include "game/story/NodeParser.h"
#include "game/story/customization/CustomizationModel.h"
#include "game/story/customization/CustomizationShopCard.h"
#include "game/story/customization/CustomizationShopView.h"
#include "platform/database/FaultInjectingDatabase.h"

#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace varmo {
namespace {

using platform::DatabaseCall;

// The look editor's shop over the test look lists, with crystal prices from the game's price table (dress
// 10, hair 8, accessory 5 at the first rarity) and an event of three dresses.
class ShopStage : public test::LookEditorStage {
public:
    ShopStage() {
        auto& content = NodeParser::content;
        // Shop and chapter items alike become crystal items, because free and money items have
        // nothing to pay.
        for (auto* list : {&content.dressDataShop, &content.dressData}) {
            for (DressEntry& dress : *list) {
                dress.currency = Currency::Crystal;
            }
        }
        for (auto* list : {&content.hairDataShop, &content.hairData}) {
            for (HairstyleEntry& hair : *list) {
                hair.currency = Currency::Crystal;
            }
        }
        for (AccessoryEntry& accessory : content.accessoryData) {
            accessory.currency = Currency::Crystal;
        }
        content.skinData[1].currency = Currency::Crystal;
        EventDressEntry event;
        // Copied after the currencies were changed, so the event's dresses cost crystals as well.
        event.dresses = {content.dressDataShop[0], content.dressDataShop[1], content.dressDataShop[2]};
        // An event dress is found by its place in the set, so the copies are numbered 0 to 2
        // whatever their index in the shop list was.
        for (int position = 0; position < 3; ++position) {
            event.dresses[static_cast<std::size_t>(position)].index = position;
        }
        content.eventDressData = {event};
        shop = canvas->Find("Customization/ShoppingPanel")->GetComponent<CustomizationShopView>();
        SetCrystals(100);
        // The chapter items of section 0 are offered.
        NodeParser::customizationId = 0;
    }
    // The id is static, so section 0 chosen above would otherwise still be set for later tests.
    ~ShopStage() { NodeParser::customizationId = -1; }

    // A shop over the cards of the given tabs and ids, as the controller opens it; change may alter the
    // cards first.
    void Open(CustomizationType type, const std::vector<std::pair<CategoryType, int>>& chosen,
              const std::function<void(std::vector<ItemToCustomizationCardDto>&)>& change = {}) {
        // One tab for each category, however many ids are chosen from it: hair 1 and hair 2 would
        // give one tab but two lines.
        std::vector<CategoryType> tabs;
        for (const auto& [tab, id] : chosen) {
            if (std::find(tabs.begin(), tabs.end(), tab) == tabs.end()) {
                tabs.push_back(tab);
            }
        }
        // Kept in a member because the shop receives it by reference and a later purchase marks
        // its cards. Without a price lookup argument the cards get the game's own prices.
        model = std::make_unique<CustomizationModel>(tabs, 0, type);
        std::vector<ItemToCustomizationCardDto> paid;
        for (const auto& [tab, id] : chosen) {
            const ItemToCustomizationCardDto* card = model->GetItemCard(tab, id);
            // An id without a card fails the test here and leaves the shop unopened.
            if (!card) {
                ADD_FAILURE() << "no card " << CategoryName(tab) << " " << id;
                return;
            }
            // Copied, so that change can clear a price on the line without touching the model's
            // own card.
            paid.push_back(*card);
        }
        if (change) {
            change(paid);
        }
        shop->CreateShoppingCart(paid, {}, *model);
        RunSeconds(0.1);
    }

    // A line that is not on the page throws in at() instead of reading past the end. The half
    // second gives the purchase time to finish, so checks can follow directly.
    void Buy(int line) {
        shop->shopCards().at(static_cast<std::size_t>(line))->BuyShopItem();
        RunSeconds(0.5);
    }

    void SetCrystals(int crystals) {
        // Awaited so that the new balance is stored before a purchase reads it.
        auto write = harness.Manager().SetDatabaseEntryAsync("crystal", crystals);
        harness.Await(write);
    }
    int Crystals() const {
        int crystals = 0;
        harness.Manager().GetDatabaseEntry("crystal", crystals);
        return crystals;
    }
    // The key is the book's name followed by the suffix: "hairs" reads "Amber Gatehairs".
    std::vector<int> List(const std::string& suffix) const {
        std::vector<int> values;
        harness.Manager().GetDatabaseEntry("Amber Gate" + suffix, values);
        return values;
    }
    engine::GameObject& Page(const char* path) const {
        return *canvas->Find(std::string("Customization/") + path);
    }
    bool ContinueEnabled() const {
        return Page("ShoppingPanel/ContinueButton").GetComponent<engine::Button>()->interactable();
    }
    bool LoadingShown() const { return Page("ShoppingPanel/LoadingPanel").activeSelf(); }
    // Both halves have to change: the bought text is shown and the buy button is gone.
    bool LineBought(int line) const {
        const engine::GameObject& card = shop->shopCards().at(static_cast<std::size_t>(line))->gameObject();
        return card.Find("BoughtText")->activeSelf() && !card.Find("BuyButton")->activeSelf();
    }

    engine::Ref<CustomizationShopView> shop;
    std::unique_ptr<CustomizationModel> model;
};

class BuyOrderTest : public ::testing::TestWithParam<std::array<int, 3>> {};

// The lines are a shop hairstyle, a shop dress and a chapter accessory, at 8, 10 and 5 crystals.
// In the order 1, 0, 2 the balance goes from 100 to 90, 82 and 77. The button is checked before
// each step, so two lines bought out of three must not open it.
TEST_P(BuyOrderTest, ContinueOpensOnlyOnceEveryLineIsBoughtInAnyOrder) {
    ShopStage stage;
    stage.Open(CustomizationType::Casual,
               {{CategoryType::Hair, 1}, {CategoryType::Dress, 2}, {CategoryType::Accessory, ~1}});
    ASSERT_EQ(stage.shop->shopCards().size(), 3u);
    EXPECT_TRUE(stage.Page("ShoppingPanel").activeSelf());
    EXPECT_FALSE(stage.Page("CustomizationPanel").activeSelf());
    EXPECT_EQ(stage.Page("ShoppingPanel/ContinueButton/Label").GetComponent<engine::Text>()->color(),
              CustomizationShopView::ContinueDisabledColor);
    const std::array<int, 3> prices{8, 10, 5};
    int crystals = 100;
    for (std::size_t step = 0; step < 3; ++step) {
        EXPECT_FALSE(stage.ContinueEnabled()) << "before step " << step;
        // The parameter gives the line for each step, while prices are listed by line, hence the
        // two different indexes.
        const int line = GetParam()[step];
        stage.Buy(line);
        crystals -= prices[static_cast<std::size_t>(line)];
        EXPECT_EQ(stage.Crystals(), crystals);
        EXPECT_TRUE(stage.LineBought(line));
        EXPECT_FALSE(stage.LoadingShown());
    }
    EXPECT_TRUE(stage.ContinueEnabled());
    EXPECT_EQ(stage.Page("ShoppingPanel/ContinueButton/Label").GetComponent<engine::Text>()->color(),
              CustomizationShopView::ContinueEnabledColor);
    // The model knows: nothing is left to pay.
    CustomizationModel::ItemIndexes chosen{};
    chosen[Slot(CategoryType::Hair)] = 1;
    chosen[Slot(CategoryType::Dress)] = 2;
    chosen[Slot(CategoryType::Accessory)] = ~1;
    EXPECT_TRUE(stage.model->GetPaidItems(chosen).empty());
}

// All six orders of three lines, so that the button cannot depend on a certain line being bought
// last. The order 1, 0, 2 is named Lines102.
INSTANTIATE_TEST_SUITE_P(Permutations, BuyOrderTest,
                         ::testing::Values(std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 1},
                                           std::array<int, 3>{1, 0, 2}, std::array<int, 3>{1, 2, 0},
                                           std::array<int, 3>{2, 0, 1}, std::array<int, 3>{2, 1, 0}),
                         [](const auto& info) {
                             return "Lines" + std::to_string(info.param[0]) + std::to_string(info.param[1]) +
                                    std::to_string(info.param[2]);
                         });

// The field element is the position in both the stored and the loaded list. For a shop item it
// equals the id; for a chapter item it is the complement, so id -3, which is ~2, belongs to
// element 2.
struct RecordCase {
    const char* name;
    CategoryType tab;
    int itemId;
    const char* suffix;
    std::size_t element;
};

class BoughtRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(BoughtRecordTest, TheItemIsRecordedInItsBoughtListAndTheChaptersList) {
    const RecordCase& c = GetParam();
    ShopStage stage;
    stage.Open(CustomizationType::Casual, {{c.tab, c.itemId}});
    stage.Buy(0);
    EXPECT_EQ(stage.List(c.suffix).at(c.element), 1);
    const auto& content = NodeParser::content;
    // The sign of the id tells the two lists apart: below zero is a chapter item, zero and above a
    // shop item.
    const bool chapter = c.itemId < 0;
    const CosmeticEntry* entry = nullptr;
    switch (c.tab) {
    case CategoryType::Hair:
        entry = chapter ? &content.hairData[c.element] : &content.hairDataShop[c.element];
        break;
    case CategoryType::Dress:
        entry = chapter ? &content.dressData[c.element] : &content.dressDataShop[c.element];
        break;
    // The one accessory case is a chapter item, so this branch reads the chapter list alone. A
    // shop accessory would need the same choice as the cases above.
    default:
        entry = &content.accessoryData[c.element];
    }
    EXPECT_TRUE(entry->isBought);
}

INSTANTIATE_TEST_SUITE_P(Items, BoughtRecordTest,
                         ::testing::Values(RecordCase{"ChapterHair", CategoryType::Hair, -3, "hairs", 2},
                                           RecordCase{"ShopDress", CategoryType::Dress, 2, "dressesShop", 2},
                                           RecordCase{"ShopHair", CategoryType::Hair, 1, "hairsShop", 1},
                                           RecordCase{"ChapterAccessory", CategoryType::Accessory, ~1,
                                                      "accessories", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// One number per event records its dresses, a binary digit for each with the first dress on the
// left. The second dress gives 010, which is 2; the third then makes it 011, which is 3, so the
// earlier purchase is kept.
TEST(CustomizationShopTest, AnEventItemIsRecordedAsTakenWhenItIsBoughtAndPaidOnce) {
    ShopStage stage;
    stage.Open(CustomizationType::Event, {{CategoryType::EventDress, 1}});
    stage.Buy(0);
    EXPECT_EQ(stage.Crystals(), 90);
    // Three dresses, the second taken: "010".
    EXPECT_EQ(stage.List("eDPaid").at(0), 2);
    EXPECT_TRUE(NodeParser::content.eventDressData[0].dresses[1].isBought);

    // A second purchase of what the record holds takes nothing.
    NodeParser::content.eventDressData[0].dresses[1].isBought = false;
    stage.Open(CustomizationType::Event, {{CategoryType::EventDress, 1}});
    stage.Buy(0);
    EXPECT_EQ(stage.Crystals(), 90);
    EXPECT_TRUE(stage.LineBought(0));
    stage.Open(CustomizationType::Event, {{CategoryType::EventDress, 2}});
    stage.Buy(0);
    EXPECT_EQ(stage.List("eDPaid").at(0), 3);
}

// The dress costs 10. With 7 crystals nothing is taken or recorded, and the pop-up opens. With 20
// the same line is bought without another Open and leaves 10, which shows that a refused line
// stays usable.
TEST(CustomizationShopTest, TooFewCrystalsTakeNothingAndOpenThePopUpWithTheLineStillBuyable) {
    ShopStage stage;
    stage.SetCrystals(7);
    stage.Open(CustomizationType::Casual, {{CategoryType::Dress, 2}});
    stage.Buy(0);
    EXPECT_EQ(stage.Crystals(), 7);
    EXPECT_EQ(stage.List("dressesShop").at(2), 0);
    EXPECT_TRUE(stage.Page("BuyCrystalPopUp").activeSelf());
    EXPECT_FALSE(stage.LineBought(0));
    EXPECT_FALSE(stage.LoadingShown());
    EXPECT_FALSE(stage.ContinueEnabled());

    stage.SetCrystals(20);
    stage.Buy(0);
    EXPECT_EQ(stage.Crystals(), 10);
    EXPECT_TRUE(stage.LineBought(0));
}

// Neither purchase can be completed: one has nowhere to be recorded, the other no amount to take.
// Both must be refused without payment, so the balance stays at 100, and the loading panel must be
// hidden again.
TEST(CustomizationShopTest, ACardThatCannotBeRecordedOrHasNoPriceIsNeverPaid) {
    ShopStage stage;
    // A crystal skin has no bought list; a dress the table did not price has no valid price.
    stage.Open(CustomizationType::Casual, {{CategoryType::Skin, 1}, {CategoryType::Dress, 1}},
               [](std::vector<ItemToCustomizationCardDto>& cards) { cards[1].price.clear(); });
    // Asserted and not just expected, because Buy(1) needs the second line to exist.
    ASSERT_EQ(stage.shop->shopCards().size(), 2u);
    stage.Buy(0);
    stage.Buy(1);
    EXPECT_EQ(stage.Crystals(), 100);
    EXPECT_FALSE(stage.LineBought(0));
    EXPECT_FALSE(stage.LineBought(1));
    EXPECT_FALSE(stage.LoadingShown());
    EXPECT_EQ(stage.List("dressesShop").at(1), 0);
    EXPECT_TRUE(stage.harness.log.Contains(engine::LogLevel::Error, "cannot be recorded as bought"));
    EXPECT_TRUE(stage.harness.log.Contains(engine::LogLevel::Error, "has no valid price"));
}

class FailedCallTest : public ::testing::TestWithParam<DatabaseCall> {};

// The fault rule is set after Open and cleared straight after Buy, so only the purchase meets it.
// Payment and record must stand or fall together: whichever call fails, the balance stays at 100
// and element 2 at 0. The second try takes the hairstyle's 8 crystals and leaves 92.
TEST_P(FailedCallTest, AFailingDatabaseTakesNothingRecordsNothingAndHidesTheLoadingPanel) {
    ShopStage stage;
    stage.Open(CustomizationType::Casual, {{CategoryType::Hair, ~2}});
    stage.harness.faults->Fail({std::nullopt, GetParam()});
    stage.Buy(0);
    stage.harness.faults->ClearRules();
    EXPECT_FALSE(stage.LoadingShown());
    EXPECT_FALSE(stage.LineBought(0));
    EXPECT_EQ(stage.Crystals(), 100);
    EXPECT_EQ(stage.List("hairs").at(2), 0);
    EXPECT_FALSE(NodeParser::content.hairData[2].isBought);

    // Once the database answers again the same line buys normally.
    stage.Buy(0);
    EXPECT_EQ(stage.Crystals(), 92);
    EXPECT_EQ(stage.List("hairs").at(2), 1);
}

// A purchase both reads and writes, so each half is made to fail in a run of its own.
INSTANTIATE_TEST_SUITE_P(Calls, FailedCallTest,
                         ::testing::Values(DatabaseCall::GetValue, DatabaseCall::UpdateChildren),
                         [](const auto& info) {
                             return info.param == DatabaseCall::GetValue ? "Read" : "Write";
                         });

// Opens three carts in a row, the last with two lines. Remains of the earlier ones would show as
// extra lines on the page, or as one purchase handled several times.
TEST(CustomizationShopTest, ReopeningRebuildsTheLinesAndEachPurchaseCountsOnce) {
    ShopStage stage;
    stage.Open(CustomizationType::Casual, {{CategoryType::Hair, 1}, {CategoryType::Dress, 2}});
    stage.Open(CustomizationType::Casual, {{CategoryType::Hair, 0}});
    stage.Open(CustomizationType::Casual, {{CategoryType::Dress, 0}, {CategoryType::Hair, 2}});
    const engine::GameObject& place = stage.Page("ShoppingPanel/Lines/Content");
    int lines = 0;
    int shownDividers = 0;
    for (int child = 0; child < place.ChildCount(); ++child) {
        lines += place.Child(child).name() == "ShopCard" ? 1 : 0;
        // Only visible dividers count: two lines have a single gap between them.
        shownDividers += place.Child(child).name() == "Divider" && place.Child(child).activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(shownDividers, 1);
    // Cleared so that the count below covers this one purchase.
    stage.harness.log.Clear();
    stage.Buy(0);
    EXPECT_EQ(stage.harness.CountLines("varmo - buyItem: Bought"), 1);
    EXPECT_FALSE(stage.ContinueEnabled());
    stage.Buy(1);
    EXPECT_TRUE(stage.ContinueEnabled());
    EXPECT_EQ(stage.Crystals(), 100 - 10 - 8);
}

// No cart is opened first; ConfirmItems is called directly. The editor page is switched on
// beforehand, so finding it hidden afterwards is the work of that call.
TEST(CustomizationShopTest, NothingToPayGoesToTheConfirmationPage) {
    ShopStage stage;
    stage.Page("CustomizationPanel").SetActive(true);
    stage.shop->ConfirmItems();
    EXPECT_FALSE(stage.Page("CustomizationPanel").activeSelf());
    EXPECT_FALSE(stage.Page("ShoppingPanel").activeSelf());
    EXPECT_TRUE(stage.Page("ConfirmationPanel").activeSelf());
}

} // namespace
} // namespace varmo
