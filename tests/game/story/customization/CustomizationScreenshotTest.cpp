/*
 * Draws the look editor's pages with a book's real shop content, saves a picture of each and
 * checks that the panels, tabs and continue button lie within the screen. SetUp swaps the test
 * lists for those of the book and lengthens two of them. The test then goes through the tabs, the
 * shop, the pop-up and the confirmation page. The pictures are compared with nothing; what is
 * checked is the layout.
 */
#include "engine/core/GameObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransform.h"
#include "game/datasets/AccessoriesData.h"
#include "game/datasets/DressData.h"
#include "game/datasets/HairData.h"
#include "game/datasets/SkinData.h"
#include "game/model/ContentDocument.h"
#include "game/stage/PlayerController.h"
#include "game/story/LookEditorStage.h"
#include "game/story/NodeParser.h"
#include "game/story/StoryArt.h"
#include "game/story/customization/CustomizationController.h"
#include "game/story/customization/CustomizationViewUI.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace varmo {
namespace {

const engine::Rect Screen{0.0f, 0.0f, 1080.0f, 1920.0f};

bool Inside(engine::GameObject& object) {
    const engine::Rect bounds = engine::RectTransform::Of(object).CanvasBounds();
    return bounds.x >= -0.5f && bounds.y >= -0.5f && bounds.XMax() <= Screen.XMax() + 0.5f &&
           bounds.YMax() <= Screen.YMax() + 0.5f;
}

// The crystal icon, in the open chapter's pictures before the editor's pages are built.
struct CrystalIcon {
    CrystalIcon() {
        const std::filesystem::path file =
            std::filesystem::path(VARMO_TEST_CONTENT_DIR) / "art" / "icons" / "crystal.png";
        NodeParser::content.sprites[StoryArt::Crystal] =
            engine::Sprite::FromTexture(engine::Texture::FromFile(file.string()));
    }
};

// The look editor over the first book's real shop looks, many times over so that the grid scrolls, saved
// where a person can look at it (varmo-screenshots in the temporary folder).
class CustomizationScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path amber = std::filesystem::path(VARMO_TEST_CONTENT_DIR) / "books" / "amber";
        NodeParser::ChapterContent& content = NodeParser::content;
        // The stage loaded these lists' pictures; the test look lists replaced the lists themselves.
        content.skinData = ContentDocument::Load<SkinData>(amber / "SkinData.json").skinsSet;
        content.hairDataShop = ContentDocument::Load<HairData>(amber / "HairDataShop.json").hairsSet;
        content.dressDataShop = ContentDocument::Load<DressData>(amber / "DressDataShop.json").dressesSet;
        content.accessoryDataShop =
            ContentDocument::Load<AccessoriesData>(amber / "AccessoriesDataShop.json").accessoriesSet;
        // An accessory may have no shop picture of its own and is then skipped. Each load is
        // awaited, so the picture is in the content before a card needs it.
        for (const AccessoryEntry& accessory : content.accessoryDataShop) {
            if (accessory.shopSprite.empty()) {
                continue;
            }
            auto load = stage.sprites.Load(accessory.shopSprite);
            content.sprites[accessory.shopSprite] = stage.harness.Await(load);
        }
        stage.Player().SetServerSprites();
        // The copies keep the sprite names of their originals, so they need no loading of their
        // own.
        Repeat(content.dressDataShop, 5);
        Repeat(content.hairDataShop, 3);
        folder = std::filesystem::temp_directory_path() / "varmo-screenshots";
        std::filesystem::create_directories(folder);
    }

    // The list's entries again and again as more shop items, up to times its length.
    template <class Entry> static void Repeat(std::vector<Entry>& list, int times) {
        // Taken before the list grows, since both the end of the loop and the wrap-around count
        // from it. With 4 entries and times 3, positions 4 to 11 are added, and position 5 repeats
        // entry 1 under index 5. An empty list stays empty: the loop does not run, so there is no
        // division by zero.
        const std::size_t original = list.size();
        for (std::size_t copy = original; copy < original * static_cast<std::size_t>(times); ++copy) {
            Entry entry = list[copy % original];
            entry.index = static_cast<int>(copy);
            list.push_back(entry);
        }
    }

    // Frames run first so that the latest change of page reaches the picture. A failed ASSERT_NE
    // leaves only this method; the calling test goes on.
    void Save(const std::string& name) {
        stage.RunSeconds(0.5);
        auto* backend = dynamic_cast<engine::RenderBackend*>(stage.harness.app.GetBackend());
        ASSERT_NE(backend, nullptr);
        backend->SaveScreenshot((folder / (name + ".png")).string());
    }
    // The result of Find is dereferenced at once, so the name must exist below Customization.
    engine::GameObject& Page(const char* name) const {
        return *stage.canvas->Find(std::string("Customization/") + name);
    }

    // Must stay above the stage: members are built in order of declaration, and the icon has to be
    // in the content when the stage builds the pages.
    CrystalIcon icon;
    test::LookEditorStage stage;
    std::filesystem::path folder;
};

TEST_F(CustomizationScreenshotTest, EveryTabOfTheEditorAndTheShopStayOnScreen) {
    stage.Editor().OnboardingCustomization();
    CustomizationViewUI& view = *Page("CustomizationPanel").GetComponent<CustomizationViewUI>();
    EXPECT_TRUE(Inside(Page("CustomizationPanel")));
    for (CategoryType tab :
         {CategoryType::Skin, CategoryType::Hair, CategoryType::Dress, CategoryType::Accessory}) {
        view.ChangeCategory(tab);
        Save("customization_" + std::string(CategoryName(tab)));
        EXPECT_TRUE(Inside(*Page("CustomizationPanel").Find("Tabs/" + std::string(CategoryName(tab)))));
    }
    // Three crystal items chosen: the shop lists them.
    stage.Tap(CategoryType::Dress, 1);
    stage.Tap(CategoryType::Hair, 3);
    stage.Tap(CategoryType::Accessory, 1);
    stage.Editor().CreateShoppingCart();
    Save("customization_shop");
    EXPECT_TRUE(Page("ShoppingPanel").activeSelf());
    EXPECT_TRUE(Inside(*Page("ShoppingPanel").Find("ContinueButton")));
    // These pages are switched on by hand and not reached by buying. What was shown before is
    // switched off ahead of the confirmation page, to keep it out of that picture.
    Page("BuyCrystalPopUp").SetActive(true);
    Save("customization_crystal_popup");
    Page("BuyCrystalPopUp").SetActive(false);
    Page("ShoppingPanel").SetActive(false);
    Page("ConfirmationPanel").SetActive(true);
    Save("customization_confirmation");
}

} // namespace
} // namespace varmo
