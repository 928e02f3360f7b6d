/*
 * Checks how loaded content becomes the tabs and cards of the look editor: which entries a tab
 * shows and in what order, what pictures and price a card gets, and which chosen cards are still
 * to be paid. The order tests call ChooseItemsForCards on plain lists. The model tests fill the
 * static NodeParser content, and customizationId where it matters, before they build a
 * CustomizationModel. Shop items have ids from 0 up and chapter items negative ones, ~0 being the
 * first, so both can share a tab without clashing.
 */
#include "game/story/customization/CustomizationModel.h"

#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "game/story/NodeParser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varmo {
namespace {

// The defaults give an unbought entry of section 0. The sprite name follows the index, so index 1
// needs a picture called Dress1.
DressEntry Dress(int index, Currency currency, int section = 0, bool bought = false) {
    DressEntry dress;
    dress.index = index;
    dress.currency = currency;
    dress.section = section;
    dress.isBought = bought;
    dress.sprite = "Dress" + std::to_string(index);
    return dress;
}

// One shop list and one chapter list covering every group of every card order.
struct OrderFixture {
    // The money items sit at 1 and 3 with a crystal item between them, so both the grouping by
    // currency and the reversal to 3, 1 can be seen.
    std::vector<DressEntry> shop{Dress(0, Currency::Free), Dress(1, Currency::Money),
                                 Dress(2, Currency::Crystal), Dress(3, Currency::Money)};
    std::vector<DressEntry> chapter{
        Dress(~0, Currency::Free, 1, true),    // another section's free item, bought
        Dress(~1, Currency::Free, 2),          // this section's free item
        Dress(~2, Currency::Crystal, 2),       // this section's crystal item, not bought
        Dress(~3, Currency::Crystal, 2, true), // this section's crystal item, bought
        Dress(~4, Currency::Free, 2, true),    // free and bought: two casual groups would take it
        Dress(~5, Currency::Crystal, 1),       // another section's crystal item
        Dress(~6, Currency::Free, 1),          // another section's free item, not bought
    };
};

// The ids in expected are in card order; an empty list means that the kind takes nothing from
// either list.
struct OrderCase {
    const char* name;
    CustomizationType type;
    std::vector<int> expected;
};

class CardOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CardOrderTest, ListsEachEntryOnceInTheOrderOfTheKind) {
    // Has to live as long as the chosen entries are read, since they are pointers into its lists.
    const OrderFixture fixture;
    // The mandatory section is 1; the last mandatory customization was of section 2.
    const auto chosen =
        CustomizationModel::ChooseItemsForCards(fixture.chapter, fixture.shop, GetParam().type, 1, 2);
    // No two entries of the fixture share an id, so the ids alone reveal an entry that is
    // repeated, lost or out of place.
    std::vector<int> ids;
    for (const DressEntry* entry : chosen) {
        ids.push_back(entry->index);
    }
    EXPECT_EQ(ids, GetParam().expected);
}

// Casual, worked through: the money items reversed give 3, 1; the bought chapter items are ~0, ~3,
// ~4; section 2's free item is ~1, with ~4 not repeated; its unbought crystal item is ~2; the shop
// items left are 0 and 2. The entries ~5 and ~6 are unbought and of section 1, so they drop out.
// Mandatory takes section 1's ~0, ~5 and ~6 in list order, whatever their currency or bought mark,
// and then 3, 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CardOrderTest,
    ::testing::Values(
        // Shop items of other currencies in shop order, then the money items in reverse; no chapter items.
        OrderCase{"Onboarding", CustomizationType::Onboarding, {0, 2, 3, 1}},
        // Money items, bought chapter items, this section's free then unbought crystal items, the shop.
        OrderCase{"Casual", CustomizationType::Casual, {3, 1, ~0, ~3, ~4, ~1, ~2, 0, 2}},
        OrderCase{"Mandatory", CustomizationType::Mandatory, {~0, ~5, ~6, 3, 1}},
        OrderCase{"Npc", CustomizationType::Npc, {}}, OrderCase{"Event", CustomizationType::Event, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The hub's lists and pictures for one test; emptied when it goes.
class ModelTest : public ::testing::Test {
protected:
    ModelTest() { NodeParser::customizationId = 0; }
    ~ModelTest() override {
        // Content and customizationId are static and outlive the test; without the reset, the
        // lists of one test would turn up as tabs in the next.
        NodeParser::ClearContent();
        NodeParser::customizationId = 0;
    }

    // Stores a plain white picture under the key. The tests compare cards by sprite pointer, so
    // each key gets an object of its own although all look alike.
    static std::shared_ptr<engine::Sprite> Picture(const std::string& key) {
        auto sprite = engine::Sprite::FromTexture(engine::Texture::Solid(4, 4, engine::Color::White(), key));
        NodeParser::content.sprites[key] = sprite;
        return sprite;
    }

    // Crystal prices by column and rarity: 100 × column + rarity; none for Legendary.
    static ItemToCustomizationCardDto::PriceLookup Prices() {
        // Column 1 with Unusual gives 101 and column 0 with Rare gives 2. The hundreds show the
        // column and the rest the rarity, so a failed check tells which of the two was wrong.
        return [](const CosmeticEntry& entry, int column) -> std::optional<std::string> {
            if (entry.rarity == ItemRarity::Legendary) {
                return std::nullopt;
            }
            return std::to_string(100 * column + static_cast<int>(entry.rarity));
        };
    }

    engine::LogCapture log;
};

// The expected prices show the column of each kind: skins and dresses use column 0, hairstyles 1
// and accessories 2. The accessory keeps its default rarity and so costs an even 200, while the
// Special dress costs 3.
TEST_F(ModelTest, BuildsOneCardPerEntryKindWithItsPicturesAndItsColumnsPrice) {
    auto& content = NodeParser::content;
    SkinEntry skin;
    skin.index = 1;
    skin.sprite = "Skin";
    // SkinSad gets no picture below: the card's second picture has to come from the Normal
    // emotion.
    skin.emotions = {{EmotionEnum::Normal, "SkinFace"}, {EmotionEnum::Sad, "SkinSad"}};
    skin.currency = Currency::Crystal;
    skin.rarity = ItemRarity::Rare;
    content.skinData = {skin};
    DressEntry dress = Dress(0, Currency::Crystal);
    dress.rarity = ItemRarity::Special;
    DressEntry unpriced = Dress(1, Currency::Crystal);
    unpriced.rarity = ItemRarity::Legendary;
    content.dressDataShop = {dress, unpriced};
    AccessoryEntry accessory;
    accessory.index = 0;
    accessory.sprite = "Bow";
    accessory.shopSprite = "BowShop";
    accessory.sortingOrder = SortingOrderEnum::AboveClothes;
    accessory.currency = Currency::Crystal;
    content.accessoryDataShop = {accessory};
    HairstyleEntry hair;
    hair.index = 0;
    hair.currency = Currency::Crystal;
    hair.rarity = ItemRarity::Unusual;
    hair.hairColors = {{{"a", 0}, "HairA", "HairABack", engine::Color::White()},
                       {{"b", 1}, "HairB", "HairBBack", engine::Color::Black()}};
    // A copy that differs in id and currency alone, so a difference in price or bought mark
    // between the two cards comes from the currency.
    HairstyleEntry moneyHair = hair;
    moneyHair.index = 1;
    moneyHair.currency = Currency::Money;
    content.hairDataShop = {hair, moneyHair};
    // Registered before the model is built, because the cards hold the sprites themselves and not
    // their keys.
    for (const char* key : {"Skin", "SkinFace", "Dress0", "Dress1", "Bow", "BowShop", "HairA", "HairABack",
                            "HairB", "HairBBack"}) {
        Picture(key);
    }

    const CustomizationModel model(
        {CategoryType::Skin, CategoryType::Dress, CategoryType::Accessory, CategoryType::Hair}, 0,
        CustomizationType::Onboarding, Prices());
    ASSERT_EQ(model.GetCategoryItems().size(), 4u);

    const ItemToCustomizationCardDto& skinCard = *model.GetItemCard(CategoryType::Skin, 1);
    EXPECT_EQ(skinCard.sprite, content.sprites.at("Skin"));
    EXPECT_EQ(skinCard.additionalSprite, content.sprites.at("SkinFace"));
    EXPECT_EQ(skinCard.price, "2"); // column 0
    const ItemToCustomizationCardDto& dressCard = *model.GetItemCard(CategoryType::Dress, 0);
    EXPECT_EQ(dressCard.sprite, content.sprites.at("Dress0"));
    EXPECT_EQ(dressCard.additionalSprite, nullptr);
    EXPECT_EQ(dressCard.price, "3");
    // The table does not price it: the card carries no price and cannot be bought.
    EXPECT_EQ(model.GetItemCard(CategoryType::Dress, 1)->CrystalPrice(), std::nullopt);
    const ItemToCustomizationCardDto& accessoryCard = *model.GetItemCard(CategoryType::Accessory, 0);
    EXPECT_EQ(accessoryCard.sprite, content.sprites.at("Bow"));
    EXPECT_EQ(accessoryCard.additionalSprite, content.sprites.at("BowShop"));
    EXPECT_EQ(accessoryCard.additionalInfo, static_cast<int>(SortingOrderEnum::AboveClothes));
    EXPECT_EQ(accessoryCard.price, "200");
    const ItemToCustomizationCardDto& hairCard = *model.GetItemCard(CategoryType::Hair, 0);
    // Front and back pictures come from the first colour, while the card still carries both
    // colours.
    EXPECT_EQ(hairCard.sprite, content.sprites.at("HairA"));
    EXPECT_EQ(hairCard.additionalSprite, content.sprites.at("HairABack"));
    EXPECT_EQ(hairCard.hairColors.size(), 2u);
    EXPECT_EQ(hairCard.price, "101");
    EXPECT_EQ(hairCard.category, CategoryType::Hair);
    EXPECT_FALSE(hairCard.isBought);
    // A money item is everybody's: bought, with no price to pay.
    const ItemToCustomizationCardDto& moneyCard = *model.GetItemCard(CategoryType::Hair, 1);
    EXPECT_TRUE(moneyCard.isBought);
    EXPECT_EQ(moneyCard.price, "");
}

// The whole text must be a number above zero that fits an int. "12x" is refused and not read as
// 12, and 99999999999 lies beyond 2147483647, the largest 32-bit value. Refused text gives no
// value instead of 0, so a card without a price cannot pass for a free one.
TEST(CardPriceTest, OnlyAPositiveWholeNumberIsAPrice) {
    for (const auto& [text, expected] :
         std::vector<std::pair<std::string, std::optional<int>>>{{"25", 25},
                                                                 {"", std::nullopt},
                                                                 {"0", std::nullopt},
                                                                 {"-5", std::nullopt},
                                                                 {"12x", std::nullopt},
                                                                 {"99999999999", std::nullopt}}) {
        ItemToCustomizationCardDto card;
        card.price = text;
        EXPECT_EQ(card.CrystalPrice(), expected) << "'" << text << "'";
    }
}

// The sets numbered 4 stand at position 0 of their lists, so they have to be found by index and
// not by place. An event without a set loses its tab and leaves a warning, whereas a set that
// exists but holds nothing keeps a tab without cards.
TEST_F(ModelTest, LeavesOutTabsWithoutFactoryOrContentAndKeepsAnEmptyOne) {
    auto& content = NodeParser::content;
    EventDressEntry set;
    set.index = 4;
    set.dresses = {Dress(0, Currency::Crystal), Dress(1, Currency::Free)};
    content.eventDressData = {set};
    content.eventHairData = {}; // no set at all
    EventAccessoryEntry empty;
    empty.index = 4;
    content.eventAccessoryData = {empty};

    const CustomizationModel model({CategoryType::EventDress, CategoryType::EventHair,
                                    CategoryType::NoEmotion, CategoryType::EventAccessory},
                                   4, CustomizationType::Event, Prices());
    const auto& tabs = model.GetCategoryItems();
    ASSERT_EQ(tabs.size(), 2u);
    // Tabs keep the order in which they were asked for. With the hair and NoEmotion tabs left out,
    // the accessory tab moves up from fourth place to position 1.
    EXPECT_EQ(tabs[0].categoryName, "eventDresses");
    EXPECT_EQ(tabs[0].cards.size(), 2u);
    EXPECT_EQ(tabs[1].categoryId, CategoryType::EventAccessory);
    EXPECT_TRUE(tabs[1].cards.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "varmo - category 'EventHair' is empty"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "varmo - no factory for category 'NoEmotion'"));
}

// For these tabs the second constructor argument picks the character. Each variant adds a card for
// its skin, and the skin's index becomes the itemId. The custom hairs belong to the character and
// not to a variant, so two variants still give one hair card.
TEST_F(ModelTest, AnNpcTabListsTheSkinsOfItsVariantsAndItsCustomHairs) {
    NpcEntry npc;
    npc.index = 0;
    for (int variant = 0; variant < 2; ++variant) {
        NpcVariant look;
        look.skin.index = variant;
        look.skin.sprite = "Npc" + std::to_string(variant);
        npc.variants.push_back(look);
    }
    HairstyleEntry hair;
    hair.index = 0;
    npc.customHairs = {hair};
    NodeParser::content.npcCustomizedData = {npc};

    const CustomizationModel model({CategoryType::Npc, CategoryType::NpcHair}, 0, CustomizationType::Npc,
                                   Prices());
    ASSERT_EQ(model.GetCategoryItems().size(), 2u);
    EXPECT_EQ(model.GetCategoryItems()[0].cards.size(), 2u);
    EXPECT_EQ(model.GetCategoryItems()[0].cards[1].itemId, 1);
    EXPECT_EQ(model.GetCategoryItems()[1].cards.size(), 1u);
    // Another position has no such character: no tabs.
    EXPECT_TRUE(CustomizationModel({CategoryType::Npc}, 3, CustomizationType::Npc, Prices())
                    .GetCategoryItems()
                    .empty());
}

TEST_F(ModelTest, PaidItemsAreTheChosenCardsNotBoughtAndNotFreeInTabOrder) {
    auto& content = NodeParser::content;
    // One dress of each currency; of the three, only id 1 has to be paid.
    content.dressDataShop = {Dress(0, Currency::Free), Dress(1, Currency::Crystal),
                             Dress(2, Currency::Money)};
    content.skinData = {SkinEntry{}};
    content.skinData[0].currency = Currency::Crystal;
    // Priced in crystals but bought already, so the skin must stay out of the paid lists below.
    content.skinData[0].isBought = true;
    HairstyleEntry hair;
    hair.index = 0;
    hair.currency = Currency::Crystal;
    content.hairDataShop = {hair};
    CustomizationModel model({CategoryType::Skin, CategoryType::Hair, CategoryType::Dress}, 0,
                             CustomizationType::Onboarding, Prices());

    // The dress is set before the hair, yet the result starts with the hair: the order comes from
    // the tabs given to the model.
    CustomizationModel::ItemIndexes chosen{};
    chosen[Slot(CategoryType::Dress)] = 1;
    chosen[Slot(CategoryType::Hair)] = 0;
    std::vector<ItemToCustomizationCardDto> paid = model.GetPaidItems(chosen);
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].category, CategoryType::Hair);
    EXPECT_EQ(paid[1].category, CategoryType::Dress);
    EXPECT_EQ(paid[1].itemId, 1);

    // A free dress and a money dress cost nothing; a choice matching no card is skipped.
    chosen[Slot(CategoryType::Dress)] = 0;
    EXPECT_EQ(model.GetPaidItems(chosen).size(), 1u);
    chosen[Slot(CategoryType::Dress)] = 2;
    EXPECT_EQ(model.GetPaidItems(chosen).size(), 1u);
    // The dress choice is still the money dress, so once no hair card matches, nothing is left to
    // pay.
    chosen[Slot(CategoryType::Hair)] = 7;
    EXPECT_TRUE(model.GetPaidItems(chosen).empty());

    // Bought while the editor is open: no longer to pay.
    chosen[Slot(CategoryType::Hair)] = 0;
    // GetPaidItems goes by the present state of the cards, so a purchase counts at once, without
    // building the model again.
    model.BuyItem(CategoryType::Hair, 0);
    EXPECT_TRUE(model.GetPaidItems(chosen).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "varmo - buyItem: Bought 'Hair' item with ID 0."));
}

// Two different misses: the dress tab exists but has no id 5, and the hair tab does not exist.
// Each logs its own error, and the one real card must stay unbought.
TEST_F(ModelTest, BuyingAMissingCardOrTabIsLoggedAndChangesNothing) {
    NodeParser::content.dressDataShop = {Dress(0, Currency::Crystal)};
    CustomizationModel model({CategoryType::Dress}, 0, CustomizationType::Onboarding, Prices());
    model.BuyItem(CategoryType::Dress, 5);
    model.BuyItem(CategoryType::Hair, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "varmo - buyItem: Item with ID '5' not found in category 'Dress'."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "varmo - buyItem: Category 'Hair' not found."));
    EXPECT_FALSE(model.GetItemCard(CategoryType::Dress, 0)->isBought);
}

// An unbought free chapter item is offered only in its own section. With customizationId at 2, ~1
// gets a card, while ~0 of section 1 gets none and GetItemCard returns null for it.
TEST_F(ModelTest, TheCasualOrderUsesTheLastMandatorySection) {
    NodeParser::content.dressData = {Dress(~0, Currency::Free, 1), Dress(~1, Currency::Free, 2)};
    NodeParser::customizationId = 2;
    const CustomizationModel model({CategoryType::Dress}, 0, CustomizationType::Casual, Prices());
    EXPECT_EQ(model.GetItemCard(CategoryType::Dress, ~0), nullptr);
    EXPECT_NE(model.GetItemCard(CategoryType::Dress, ~1), nullptr);
}

} // namespace
} // namespace varmo
