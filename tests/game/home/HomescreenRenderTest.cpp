#include "engine/graphics/Texture.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/ui/Axis.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/home/ContentImage.h"
#include "game/home/HomeFixture.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace varmo::test {
namespace {

// Renders the home screen and a book page headless. With VARMO_SCREENSHOT_DIR set the pictures are also kept
// there, to be looked at.
class HomescreenRenderTest : public HomeFixture {
protected:
    HomescreenRenderTest() {
        auto backend = std::make_unique<engine::HeadlessBackend>();
        screen = backend.get();
        harness.app.SetBackend(std::move(backend));
    }

    bool PicturesLoaded() {
        for (ContentImage* image :
             harness.app.Scenes().ActiveScene().Find("Homescreen")->GetComponentsInChildren<ContentImage>()) {
            if (image->IsLoading()) {
                return false;
            }
        }
        return true;
    }

    std::shared_ptr<engine::Texture> Screenshot(const std::string& name) {
        EXPECT_TRUE(harness.RunUntil([this] { return PicturesLoaded(); }));
        harness.app.RunFrames(2);
        std::filesystem::path path = harness.folder / name;
        if (const char* folder = std::getenv("VARMO_SCREENSHOT_DIR")) {
            path = std::filesystem::path(folder) / name;
        }
        screen->SaveScreenshot(path.string());
        return engine::Texture::FromFile(path.string());
    }

    // How many different colours a grid of points across the object's rect shows in the picture.
    static std::size_t ColoursOver(const engine::Texture& picture, engine::GameObject& object) {
        const engine::Rect bounds = engine::RectTransform::Of(object).CanvasBounds();
        std::set<std::tuple<int, int, int>> colours;
        for (int row = 1; row < 8; ++row) {
            for (int column = 1; column < 8; ++column) {
                const float x = bounds.x + bounds.width * static_cast<float>(column) / 8.0f;
                const float y = bounds.y + bounds.height * static_cast<float>(row) / 8.0f;
                const engine::Color colour =
                    picture.PixelAt(static_cast<int>(x), picture.Height() - 1 - static_cast<int>(y));
                colours.emplace(static_cast<int>(colour.r * 255.0f), static_cast<int>(colour.g * 255.0f),
                                static_cast<int>(colour.b * 255.0f));
            }
        }
        return colours.size();
    }

    engine::HeadlessBackend* screen = nullptr;
};

TEST_F(HomescreenRenderTest, TheGridsAndTheBookPageShowTheirPictures) {
    ASSERT_TRUE(harness.BootToFirstScene());
    SetEntry(Name(Amber) + "chapter", 1);
    harness.settings.SetString(PlayerPrefsHandler::BOOK_READ_ORDER_STR, "0|1");
    LoadHome();
    const std::shared_ptr<engine::Texture> home = Screenshot("homescreen.png");
    ASSERT_EQ(home->Width(), 1080);
    engine::GameObject& firstCover = Object("HomePanel/HomeScroll/Content/YourBooks/Row/Content").Child(0);
    EXPECT_GT(ColoursOver(*home, *firstCover.Find("CoverFrame/Cover")), 8u);

    Open(Grey);
    const std::shared_ptr<engine::Texture> page = Screenshot("book_page.png");
    EXPECT_GT(ColoursOver(*page, Object("BookDetailedPanel/Scroll/Content/Header/CoverFrame/Cover")), 8u);

    // Further down: the chapter pictures and the portraits.
    Component<engine::ScrollRect>("BookDetailedPanel/Scroll").SetNormalizedPosition(engine::Axis::Vertical, 0.45f);
    const std::shared_ptr<engine::Texture> lower = Screenshot("book_page_cards.png");
    engine::GameObject& chapter = Object("BookDetailedPanel/Scroll/Content/Chapters").Child(0);
    EXPECT_GT(ColoursOver(*lower, *chapter.Find("Picture/Image")), 8u);
    engine::GameObject& character = Object("BookDetailedPanel/Scroll/Content/Characters/Cards").Child(0);
    EXPECT_GT(ColoursOver(*lower, *character.Find("Portrait/Image")), 8u);

    // The restart pop-up over the started book's page shows the book's picture.
    Open(Amber);
    View().ShowPopUpToRestart();
    const std::shared_ptr<engine::Texture> popUp = Screenshot("restart_popup.png");
    EXPECT_GT(ColoursOver(*popUp, Object("RestartPopUp/Panel/Picture/Frame/Image")), 8u);
}

} // namespace
} // namespace varmo::test
