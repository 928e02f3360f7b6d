/*
 * Fills chapter screens and pop-ups with crowded data, saves a picture of each state and checks
 * that chosen parts lie inside a 1080 by 1920 rectangle. SetUp puts sprites, items and knowledge
 * entries into the shared NodeParser::content, which has to happen before a screen is built from
 * them. Save then lets the stage run for half a second, so every picture and the bounds check
 * after it see the screen past its first frames. The tests reuse one canvas for several states and
 * hide or switch the old one before showing the next.
 */
#include "engine/core/GameObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/NetworkManager.h"
#include "game/scenes/InventoryTemplates.h"
#include "game/scenes/PlayerSetUpTemplates.h"
#include "game/story/NodeParser.h"
#include "game/story/SpeechStage.h"
#include "game/story/inventory/InventoryViewUI.h"
#include "game/story/inventory/KnowledgeInfoCard.h"
#include "game/story/inventory/KnowledgePanelView.h"
#include "game/story/playersetup/PlayerNameConfirmation.h"
#include "game/story/playersetup/PlayerSetUpStart.h"
#include "game/story/popup/AchievementPopUp.h"
#include "game/story/popup/ItemGivingPopUp.h"
#include "game/story/popup/ItemShowPopUp.h"
#include "game/story/popup/KnowledgeShowPopUp.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varmo {
namespace {

// In canvas units with the origin at zero, because Inside compares it directly with CanvasBounds.
const engine::Rect screen{0.0f, 0.0f, 1080.0f, 1920.0f};

// Half a unit of slack on each side absorbs rounding in the layout: a right edge at 1080.4 passes,
// one at 1080.6 fails. The object's own rectangle alone is measured, so a child that sticks out of
// it goes unnoticed here.
bool Inside(engine::GameObject& object) {
    const engine::Rect bounds = engine::RectTransform::Of(object).CanvasBounds();
    return bounds.x >= -0.5f && bounds.y >= -0.5f && bounds.XMax() <= screen.XMax() + 0.5f &&
           bounds.YMax() <= screen.YMax() + 0.5f;
}

const std::string LongName = "Бабушкин старинный ключ от янтарных врат за Старым лесом";
const std::string LongText =
    "Ключ тяжёлый и тёплый, будто его только что держали в руке. На бородке вырезаны руны, которые светятся "
    "в "
    "сумерках, а на кольце — сова, знак бабушкиного рода. Говорят, он открывает не только врата.";

// The chapter's screens and pop-ups filled with long names and many rows, saved where a person can look at
// them (varmo-screenshots in the temporary folder), each checked to stay on the screen.
class ChapterScreensScreenshotTest : public ::testing::Test {
protected:
    // Runs after the stage member is constructed, so this content goes in on top of whatever the
    // stage has set up.
    void SetUp() override {
        const std::filesystem::path art = std::filesystem::path(VARMO_TEST_CONTENT_DIR) / "art";
        // The keys are the names by which the items and the knowledge entry below ask for their
        // pictures.
        for (const auto& [key, file] :
             std::vector<std::pair<std::string, std::string>>{{"Key", "items/key.png"},
                                                              {"Amulet", "items/amulet.png"},
                                                              {"Potion", "items/potion.png"},
                                                              {"Map", "knowledge/map.png"},
                                                              {"MapIcon", "knowledge/map_icon.png"},
                                                              {"Friend", "portraits/friend.png"}}) {
            NodeParser::content.sprites[key] =
                engine::Sprite::FromTexture(engine::Texture::FromFile((art / file).string()));
        }
        // Ids equal positions in the list, 0 to 7, and the remainder by 3 repeats the pictures: 0
        // is a Key, 1 an Amulet, 2 a Potion, 3 a Key again, up to 7, an Amulet.
        for (int id = 0; id < 8; ++id) {
            InventoryItem item;
            item.id = id;
            item.sprite = std::array{"Key", "Amulet", "Potion"}[id % 3];
            // Item 1 alone gets the long name, the price and the stat value, so one row carries
            // everything at once and can be compared with its plain neighbours.
            item.visualName = id == 1 ? LongName : "Item " + std::to_string(id);
            item.buttonText = "Взять этот предмет с собой в дорогу";
            item.price = id == 1 ? 120 : 0;
            item.statValue = id == 1 ? 3 : 0;
            NodeParser::content.inventoryData.push_back(item);
        }
        KnowledgeEntryItem entry;
        entry.bigSprite = "Map";
        entry.iconSprite = "MapIcon";
        entry.visualName = LongName;
        entry.littleDescription = LongText;
        entry.bigDescription = LongText;
        entry.UIDescription = LongText;
        entry.buttonText = "Понятно";
        // Numbered from 1 for the reader, so k = 0 becomes record 1. Four records with the full
        // long text make the detail page much taller than a plain entry would.
        for (int k = 0; k < 4; ++k) {
            entry.additionalEntries.push_back({"Запись " + std::to_string(k + 1), LongText});
        }
        NodeParser::content.knowledgeData = {entry, entry, entry};
        folder = std::filesystem::temp_directory_path() / "varmo-screenshots";
        std::filesystem::create_directories(folder);
    }
    // Without the half second the picture could catch a screen that is still being laid out or
    // animated. A backend that cannot render gives null from the cast; the assertion then leaves
    // only this helper, and the test goes on, marked as failed.
    void Save(const std::string& name) {
        stage.RunSeconds(0.5);
        auto* backend = dynamic_cast<engine::RenderBackend*>(stage.harness.app.GetBackend());
        ASSERT_NE(backend, nullptr);
        backend->SaveScreenshot((folder / (name + ".png")).string());
    }

    test::SpeechStage stage;
    std::filesystem::path folder;
};

TEST_F(ChapterScreensScreenshotTest, TheInventoryPagesAndDetailStayOnScreen) {
    // One number for each of the eight items and three knowledge entries made in SetUp, matched by
    // position.
    stage.SetList("inventory", {1, 3, 1, 2, 1, 5, 1, 1});
    stage.SetList("knowledge", {31, 5, 1});
    // The chapter's top panel lies under the screen, as in the scene.
    engine::GameObject& topPanel = engine::RectTransform::Create("TopPanel", *stage.canvas).gameObject();
    engine::RectTransform::Of(topPanel).FillParent();
    InventoryViewUI& view = InventoryTemplates::Build(*stage.canvas, topPanel, {});
    // The data goes in before the view is set active, so anything that runs on activation already
    // finds it.
    view.SetInternalData();
    view.gameObject().SetActive(true);
    // The close button is checked on every tab because it sits in the header, outside the pages
    // that change.
    for (int tab = 0; tab < 4; ++tab) {
        view.ChangeCategory(tab);
        Save("inventory_tab_" + std::to_string(tab));
        EXPECT_TRUE(Inside(*view.gameObject().Find("Header/CloseButton")));
    }
    view.ChangeCategory(InventoryViewUI::KnowledgeTab);
    stage.RunSeconds(0.1);
    auto& page = *view.gameObject().Find("Pages/KnowledgePage")->GetComponent<KnowledgePanelView>();
    // Calling back() on an empty list is undefined, so the test has to stop here when no card was
    // made.
    ASSERT_FALSE(page.Cards().empty());
    page.Cards().back()->OnClick();
    Save("inventory_knowledge_detail");
    // The detail text may be longer than the screen, so it is the scroll area that has to fit.
    EXPECT_TRUE(Inside(*view.gameObject().Find("InventoryFullPanel/Scroll")));
}

TEST_F(ChapterScreensScreenshotTest, ThePopUpsFitTheirLongTexts) {
    ItemGivingPopUp& giving = ItemGivingPopUp::Create(*stage.canvas, nullptr);
    giving.SetData({{0, "key", 1}, {1, "amulet", 12}, {2, "potion", 1}});
    // Changes the gift before the picture is taken, so the saved state is one reached by a change
    // and not the opening one.
    giving.ChangeItem(1);
    Save("popup_item_giving");
    EXPECT_TRUE(Inside(*giving.gameObject().Find("Card")));
    // Each pop-up is hidden once checked; left active, it would show up in the pictures of the
    // next ones on the same canvas.
    giving.gameObject().SetActive(false);

    ItemShowPopUp& item = ItemShowPopUp::Create(*stage.canvas);
    item.SetData({"amulet", 1, "Amulet", LongName, "Взять этот предмет с собой в дорогу"});
    Save("popup_item_show");
    EXPECT_TRUE(Inside(*item.gameObject().Find("Card")));
    item.gameObject().SetActive(false);

    KnowledgeShowPopUp& knowledge = KnowledgeShowPopUp::Create(*stage.canvas);
    knowledge.SetData(NodeParser::content.knowledgeData.front());
    Save("popup_knowledge");
    EXPECT_TRUE(Inside(*knowledge.gameObject().Find("Card")));
    knowledge.gameObject().SetActive(false);

    AchievementPopUp& achievement = AchievementPopUp::Create(*stage.canvas, nullptr, nullptr, nullptr);
    achievement.SetData("SetupVarmo");
    Save("popup_achievement");
    EXPECT_TRUE(Inside(*achievement.gameObject().Find("Card")));
    achievement.gameObject().SetActive(false);

    // The set-up screen comes last and stays active, since nothing is drawn after it.
    PlayerSetUpStart& setUp = PlayerSetUpTemplates::Build(*stage.canvas, nullptr);
    setUp.StartSetUp(false);
    Save("setup_greeting");
    setUp.ToEnterName();
    setUp.gameObject()
        .Find("EntryNamePanel/Card/InputField")
        ->GetComponent<engine::InputField>()
        ->SetText("Al");
    // The confirmation component sits on the same object as the set-up screen. Calling it directly
    // takes the place of a press on the confirm button, after the two letters were put straight
    // into the field.
    setUp.gameObject().GetComponent<PlayerNameConfirmation>()->CheckName();
    Save("setup_name_refused");
    EXPECT_TRUE(Inside(*setUp.gameObject().Find("EntryNamePanel/Card")));
}

} // namespace
} // namespace varmo
