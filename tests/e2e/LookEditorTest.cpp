/*
 * Walks a new reader through the look editor by hand, picking hair, dress and a paid accessory,
 * paying for it in the shop, then checking the stored look, the balance and the worn item before
 * reading the chapter out. Taps go either through the reader, which also runs frames, or straight
 * to an object found by LookEditorPages. Those lookups describe only the present moment and give
 * null for a hidden page, so each page change is waited for with RunUntil. The order matters: a
 * card can be tapped only while its tab is open, and the play button stays locked until the tabs
 * have been seen.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerSimulation.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/stage/PlayerController.h"
#include "game/story/NodeParser.h"
#include "game/story/customization/CustomizationController.h"
#include "tests/e2e/LookEditorReader.h"
#include "tests/e2e/Reader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varmo {
namespace {

using e2e::DataFolder;
using e2e::LookEditorPages;
using e2e::Reader;
using State = CustomizationController::State;

// Taps the card of the open tab showing the item, once the grid has drawn it.
bool TapCard(Reader& reader, int itemId) {
    // The tap happens inside the predicate, so a missing card or a refused tap is tried again
    // after the next frame, and the first accepted tap ends the wait. False means the two-minute
    // limit ran out.
    return reader.RunUntil([itemId] {
        CustomizationCard* card = LookEditorPages::Card(itemId);
        return card && engine::ui::Tap(card->gameObject());
    });
}

TEST(LookEditorTest, ANewReaderDressesTheHeroineBuysInTheShopAndReadsOn) {
    DataFolder folder;
    Reader reader(folder.Path());
    ASSERT_TRUE(reader.OnboardIntoFirstBook());
    // The book's name is the prefix of its stored entries, such as the look under book + "items".
    const std::string book = reader.run.Manager().GetBookName();
    ASSERT_EQ(reader.Entry("crystal"), "10");

    // The set-up greets the reader; she keeps the default name and the onboarding editor opens.
    ASSERT_TRUE(reader.Tap("StoryInterface/CharacterSettingPanel/GreetingsPanel/Card/NextButton"));
    ASSERT_TRUE(reader.Tap("StoryInterface/CharacterSettingPanel/EntryNamePanel/Card/NextButton"));
    ASSERT_TRUE(reader.RunUntil([] { return LookEditorPages::Editor() != nullptr; }));
    // Taken only once the editor page is showing, and used again after the shop to see the state
    // reach Closed.
    CustomizationController& editor = *NodeParser::sceneData.customizationController;
    EXPECT_EQ(editor.GetCustomizationType(), CustomizationType::Onboarding);
    // The game interface is hidden while the editor is open; its return is the later sign that the
    // story goes on.
    EXPECT_FALSE(NodeParser::sceneData.gameUI->activeSelf());
    EXPECT_TRUE(NodeParser::sceneData.player->gameObject().activeSelf());
    reader.run.KeepScreenshot("look_editor_skin.png");
    // A new reader sees every tab before she may leave.
    EXPECT_FALSE(LookEditorPages::PlayUnlocked());

    ASSERT_TRUE(LookEditorPages::TapTab(CategoryType::Hair));
    ASSERT_TRUE(TapCard(reader, 2));
    reader.run.KeepScreenshot("look_editor_hair.png");
    ASSERT_TRUE(LookEditorPages::TapTab(CategoryType::Dress));
    ASSERT_TRUE(TapCard(reader, 2));
    // Hair and Dress have been opened but Accessory has not, so the button must still be locked.
    EXPECT_FALSE(LookEditorPages::PlayUnlocked());
    ASSERT_TRUE(LookEditorPages::TapTab(CategoryType::Accessory));
    // No frames are run between the tab's tap and this check, so the unlocking has to happen
    // within the tap itself.
    EXPECT_TRUE(LookEditorPages::PlayUnlocked());
    // The round glasses cost all ten crystals.
    ASSERT_TRUE(TapCard(reader, 1));
    EXPECT_EQ(editor.View()->GetCurrentSpriteIndex(CategoryType::Accessory), 1);
    reader.run.KeepScreenshot("look_editor_accessory.png");

    ASSERT_TRUE(reader.Tap("StoryInterface/Customization/CustomizationPanel/PlayButton"));
    ASSERT_TRUE(reader.RunUntil([] { return LookEditorPages::Shop() != nullptr; }));
    EXPECT_EQ(editor.GetState(), State::InShop);
    engine::GameObject& shop = *LookEditorPages::Shop();
    engine::Button& next = *shop.Find("ContinueButton")->GetComponent<engine::Button>();
    // The chosen glasses are still unpaid, which keeps the way on closed.
    EXPECT_FALSE(next.interactable());
    reader.run.KeepScreenshot("look_editor_shop.png");

    engine::GameObject* buy = nullptr;
    for (engine::Button* button : shop.Find("Lines")->GetComponentsInChildren<engine::Button>()) {
        if (button->gameObject().name() == "BuyButton") {
            buy = &button->gameObject();
        }
    }
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(engine::ui::Tap(*buy));
    // The purchase may need several frames, so the balance and the owned list are read only after
    // the continue button opens.
    ASSERT_TRUE(reader.RunUntil([&next] { return next.interactable(); }));
    EXPECT_EQ(reader.Entry("crystal"), "0");
    const std::vector<int> owned =
        DataConvertExtentions::BarredStringToIntArray(reader.Entry(book + "accessoriesShop"));
    // Stops the test before index 1 is read from a list that is too short.
    ASSERT_GT(owned.size(), 1u);
    EXPECT_EQ(owned[1], 1);
    reader.run.KeepScreenshot("look_editor_shop_bought.png");

    ASSERT_TRUE(engine::ui::Tap(next.gameObject()));
    ASSERT_TRUE(reader.RunUntil([&editor] { return editor.GetState() == State::Closed; }));
    const std::string look = reader.Entry(book + "items");
    // Everything before the first bar is left out of the comparison: "0|2|0|2|1" would give
    // "|2|0|2|1". The cards tapped were 2 for hair, 2 for dress and 1 for the accessory.
    EXPECT_EQ(look.substr(look.find('|')), "|2|0|2|1");
    ASSERT_TRUE(NodeParser::sceneData.player->AccessoryData());
    EXPECT_EQ(NodeParser::sceneData.player->AccessoryData()->index, 1);
    // The set-up step has gone on: the chapter reads on to its end.
    ASSERT_TRUE(reader.RunUntil([] { return NodeParser::sceneData.gameUI->activeSelf(); }));
    EXPECT_EQ(PlayerPrefsHandler::Store().GetInt(PlayerPrefsHandler::TUTORIAL_INT), 1);
    ASSERT_TRUE(reader.ReadChapter());
    EXPECT_EQ(reader.Entry(book + "chapter"), "1");
}

} // namespace
} // namespace varmo
