#include "engine/graphics/Texture.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/ui/Axis.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/home/ContentImage.h"
#include "game/home/HomeFixture.h"
#include "game/shell/NotificationSnackBar.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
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
        // As the program does: the bar's icons come from the published library.
        SpriteLibrary::Publish(&sprites);
    }
    ~HomescreenRenderTest() override { SpriteLibrary::Publish(nullptr); }

    bool PicturesLoaded() {
        for (ContentImage* image :
             harness.app.Scenes().ActiveScene().Find("Homescreen")->GetComponentsInChildren<ContentImage>()) {
            if (image->IsLoading()) {
                return false;
            }
        }
        return !Shown("BotPanel") || BarIconsLoaded();
    }

    bool BarIconsLoaded() {
        for (int tab = 0; tab < 4; ++tab) {
            if (!Object(fmt::format("BotPanel/Tab{0}/Icon", tab)).GetComponent<engine::Image>()->sprite()) {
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

// The bottom bar spans the foot of the screen with its four tabs side by side, each icon drawn within its
// tab, in a tall and in a wide window; the panel of a section still to come shows its title and message.
TEST_F(HomescreenRenderTest, TheBottomBarShowsItsTabsAcrossTheFootOfTheScreen) {
    ASSERT_TRUE(harness.BootToFirstScene());
    harness.settings.SetString(PlayerPrefsHandler::BOOK_READ_ORDER_STR, "0|1");
    struct Window {
        int width;
        int height;
    };
    for (const Window window : {Window{1080, 1920}, Window{1600, 1200}}) {
        SCOPED_TRACE(fmt::format("{0}x{1}", window.width, window.height));
        screen->SetSize(window.width, window.height);
        LoadHome();
        const std::shared_ptr<engine::Texture> picture =
            Screenshot(fmt::format("home_bar_{0}x{1}.png", window.width, window.height));
        const engine::Rect canvas =
            engine::RectTransform::Of(*harness.app.Scenes().ActiveScene().Find("Homescreen")).CanvasBounds();
        const engine::Rect bar = engine::RectTransform::Of(Object("BotPanel")).CanvasBounds();
        EXPECT_FLOAT_EQ(bar.x, canvas.x);
        EXPECT_FLOAT_EQ(bar.y, canvas.y);
        EXPECT_FLOAT_EQ(bar.width, canvas.width);
        float right = bar.x;
        for (int tab = 0; tab < 4; ++tab) {
            const engine::Rect tabBounds =
                engine::RectTransform::Of(Object(fmt::format("BotPanel/Tab{0}", tab))).CanvasBounds();
            const engine::Rect icon =
                engine::RectTransform::Of(Object(fmt::format("BotPanel/Tab{0}/Icon", tab))).CanvasBounds();
            EXPECT_GE(tabBounds.x, right);
            right = tabBounds.x + tabBounds.width;
            EXPECT_TRUE(tabBounds.Contains({icon.x, icon.y}) &&
                        tabBounds.Contains({icon.x + icon.width, icon.y + icon.height}))
                << "tab " << tab;
        }
        EXPECT_LE(right, bar.x + bar.width);
        if (window.width == 1080) {
            // Canvas units are pixels here: every icon shows its picture.
            for (int tab = 0; tab < 4; ++tab) {
                EXPECT_GT(ColoursOver(*picture, Object(fmt::format("BotPanel/Tab{0}/Icon", tab))), 3u) << tab;
            }
        }
    }
    ASSERT_TRUE(engine::ui::Tap(Object("BotPanel/Tab1")));
    Screenshot("home_profile_coming_soon.png");
    EXPECT_TRUE(Shown("ProfilePanel/Title"));
    EXPECT_TRUE(Shown("ProfilePanel/Header"));
}

// In a window wider than the canvas the snack bar, sliding in from beyond the canvas's left edge, is drawn
// only over the canvas: the bar at the side stays as it was.
TEST_F(HomescreenRenderTest, TheSnackBarSlidesInWithinTheCanvasOfAWideWindow) {
    ASSERT_TRUE(harness.BootToFirstScene());
    screen->SetSize(1600, 1200);
    LoadHome();
    const std::shared_ptr<engine::Texture> before = Screenshot("snack_bar_before_1600x1200.png");
    harness.Manager().SpawnNotification(NotificationType::NotDone);
    harness.app.Advance(NotificationSnackBar::SlideSeconds / 2.0);
    const std::shared_ptr<engine::Texture> sliding = Screenshot("snack_bar_sliding_1600x1200.png");
    // The 1080 x 1920 canvas is 675 pixels wide in the middle of the 1600: its left edge at x 462.5.
    int outsideChanged = 0;
    int insideChanged = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 800; ++x) {
            const bool changed = before->PixelAt(x, y) != sliding->PixelAt(x, y);
            (x < 462 ? outsideChanged : insideChanged) += changed ? 1 : 0;
        }
    }
    EXPECT_EQ(outsideChanged, 0);
    EXPECT_GT(insideChanged, 1000);
}

} // namespace
} // namespace varmo::test
