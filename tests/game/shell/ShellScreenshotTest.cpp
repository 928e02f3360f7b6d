/*
 * Lays out the home shell's widgets on a headless 1080 by 1920 screen, saves the rendered frame as
 * a PNG, reads it back and compares single pixels with the colours the shapes should have there.
 * The fixture adds a backend, a published sprite library and a translation table to the base
 * scene. The test places shapes with AddCard, runs frames until the icons have arrived, then goes
 * through Capture and Pixel. A second capture repeats this with the loader's shade on top.
 */
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/SpriteLibrary.h"
#include "game/shell/BotPanelToggle.h"
#include "game/shell/LoaderCircleAnimation.h"
#include "game/shell/NotificationSnackBar.h"
#include "game/shell/ShellTestScene.h"
#include "game/ui/RoundedRect.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/LocalContentBundles.h"
#include "support/TemporaryFolder.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace varmo {
namespace {

const std::filesystem::path Content(VARMO_TEST_CONTENT_DIR);
// Serves both as the painted background and as the expected value in the checks; its mean
// brightness is about 0.11.
const engine::Color Backdrop(0.09f, 0.07f, 0.16f, 1.0f);

bool Near(const engine::Color& a, const engine::Color& b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

float Brightness(const engine::Color& colour) {
    return (colour.r + colour.g + colour.b) / 3.0f;
}

// The home shell's widgets on a portrait screen, saved where a person can look at them
// (varmo-screenshots in the temporary folder), with pixel checks of the shapes they must show.
class ShellScreenshotTest : public test::ShellTestScene {
protected:
    ShellScreenshotTest() {
        auto screen = std::make_unique<engine::HeadlessBackend>();
        // The raw pointer has to be taken before the move, because the application owns the
        // backend afterwards.
        backend = screen.get();
        app.SetBackend(std::move(screen));
        SpriteLibrary::Publish(&sprites);
        TranslationContext::SetGlobalTable(
            {{"Достижение получено", "Achievement unlocked", "", "Достижение получено"},
             {"Награда за достижение ждёт тебя!", "An achievement reward is waiting for you!", "",
              "Награда за достижение ждёт тебя!"}});
        // The base constructor has already bound this store to PlayerPrefsHandler, so the language
        // is set before any widget is created.
        settings.SetString(PlayerPrefsHandler::LANGUAGE_STR, "Eng");
    }
    // Runs before the sprites member is destroyed, so the published pointer never outlives the
    // library.
    ~ShellScreenshotTest() override { SpriteLibrary::Publish(nullptr); }

    // The centre is measured from the middle of the canvas with y pointing up: {-340, 380} puts
    // the card's centre at canvas point (200, 1340).
    RoundedRect& AddCard(const char* name, engine::Vector2 centre, engine::Vector2 size) {
        engine::GameObject& object = AddObject(name, size);
        engine::RectTransform::Of(object).SetAnchoredPosition(centre);
        return object.AddComponent<RoundedRect>();
    }

    // Canvas y counts from the bottom and image rows from the top, so y is flipped against the
    // last row, 1919: canvas y 740 reads row 1179.
    engine::Color Pixel(const std::shared_ptr<engine::Texture>& frame, engine::Vector2 canvasPoint) const {
        return frame->PixelAt(static_cast<int>(canvasPoint.x), 1919 - static_cast<int>(canvasPoint.y));
    }

    // Returns the picture as loaded from the saved file, so the checks see the same image a person
    // would open.
    std::shared_ptr<engine::Texture> Capture(const char* file) {
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / file;
        backend->SaveScreenshot(path.string());
        return engine::Texture::FromFile(path.string());
    }

    engine::HeadlessBackend* backend = nullptr;
    // The order of these three members matters: content is built with a path inside cache, and
    // sprites is built from content. They are destroyed in reverse.
    testsupport::TemporaryFolder cache;
    platform::LocalContentBundles content{platform::ContentCatalog::Load(Content), cache / "cache"};
    SpriteLibrary sprites{content};
    // Nothing here deletes this folder, so the pictures stay available after the run.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "varmo-screenshots";
};

TEST_F(ShellScreenshotTest, HomeShellWidgetsOnAPortraitScreen) {
    AddObject("Backdrop", {1080.0f, 1920.0f}).AddComponent<engine::Image>().SetColor(Backdrop);

    // Book cards: covers in rounded frames with a soft shadow.
    const char* covers[] = {"amber_gate.png", "grey_tide.png", "silver_owl.png"};
    // The centres fall at x -340, 0 and 340; with a width of 300 this leaves gaps of 40 between
    // the cards.
    for (int i = 0; i < 3; ++i) {
        RoundedRect& card =
            AddCard("Card", {-340.0f + 340.0f * static_cast<float>(i), 380.0f}, {300.0f, 450.0f});
        card.SetSprite(engine::Sprite::FromTexture(
            engine::Texture::FromFile((Content / "art" / "covers" / covers[i]).string())));
        card.SetRoundedValue(36.0f);
        card.SetBorderColor({1.0f, 1.0f, 1.0f, 0.35f});
        card.SetBorderThickness(4.0f);
        card.SetEnableShadow(true);
        card.SetShadowBlur(30.0f);
        card.SetShadowOffset({0.0f, -12.0f});
    }
    // An answer frame and a progress bar filled to 60 %.
    RoundedRect& answer = AddCard("Answer", {0.0f, -40.0f}, {900.0f, 150.0f});
    answer.SetFillColor({0.2f, 0.16f, 0.34f, 1.0f});
    answer.SetBorderColor({0.95f, 0.36f, 0.72f, 1.0f});
    answer.SetBorderThickness(5.0f);
    // Half of the height of 150, which makes the ends half circles. The corner point checked
    // below, (93, 848), is about 102 units from the arc's centre at (165, 920), well outside the
    // radius of 75.
    answer.SetRoundedValue(75.0f);
    engine::Text& answerText =
        AddObject("Text", {820.0f, 120.0f}, &answer.gameObject()).AddComponent<engine::Text>();
    answerText.SetText("Open the amber gate");
    answerText.SetFontSize(46.0f);
    answerText.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    RoundedRect& track = AddCard("Track", {0.0f, -220.0f}, {900.0f, 44.0f});
    track.SetFillColor({1.0f, 1.0f, 1.0f, 0.12f});
    track.SetEnableBorder(false);
    track.SetRoundedValue(22.0f);
    // Has the same place and size as the track, so the track shows only where the bar isn't
    // filled.
    RoundedRect& progress = AddCard("Progress", {0.0f, -220.0f}, {900.0f, 44.0f});
    progress.SetFillColor({0.98f, 0.78f, 0.3f, 1.0f});
    progress.SetEnableBorder(false);
    progress.SetRoundedValue(22.0f);
    progress.SetFillStyle(RoundedRect::FillStyle::HorizontalForward);
    // 0.6 of 900 is 540 units, so the lit part runs from x 90 to x 630.
    progress.SetFillAmount(0.6f);

    std::vector<BotPanelToggle::Tab> tabs;
    for (const char* icon : {"IconBook", "IconStar", "IconAchievement", "IconSettings"}) {
        tabs.push_back({nullptr, nullptr, icon});
    }
    BotPanelToggle& bar = BotPanelToggle::Create(canvas.gameObject(), tabs, 2);
    bar.notificationIcon()->SetActive(true);
    NotificationSnackBar& snackBar = NotificationSnackBar::Create(canvas.gameObject());
    // Handed over by address below; it lives until the end of the test, through every frame that
    // is run.
    const NotificationItem message{NotificationType::AchievementReady, "Достижение получено",
                                   "Награда за достижение ждёт тебя!", "IconAchievement"};
    snackBar.SetNotificationUIData(&message);
    // The icons arrive in real time, not in frame time, so the wait is limited by the wall clock.
    // Reaching the deadline only ends the loop; the later check of the snack bar's icon reports
    // the failure.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(snackBar.icon()->gameObject().activeSelf() && sprites.Find("IconSettings")) &&
           std::chrono::steady_clock::now() < deadline) {
        app.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Gives the snack bar's slide time to finish before the frame is saved.
    app.Advance(1.2);

    const auto frame = Capture("shell_home.png");
    // Pixel assumes exactly this size, so a different one ends the test before any point is read.
    ASSERT_EQ(frame->Width(), 1080);
    ASSERT_EQ(frame->Height(), 1920);
    // The answer frame spans x 90..990 and y 845..995 (canvas units are pixels here): its corner lies outside
    // the rounded ends and shows the backdrop, its edge the border and its middle the fill.
    EXPECT_TRUE(Near(Pixel(frame, {93.0f, 848.0f}), Backdrop));
    // Two units above the lower edge at 845, inside the border of 5, and beyond the rounded end,
    // which stops at x 165.
    EXPECT_TRUE(Near(Pixel(frame, {300.0f, 847.0f}), {0.95f, 0.36f, 0.72f, 1.0f}));
    EXPECT_TRUE(Near(Pixel(frame, {140.0f, 920.0f}), {0.2f, 0.16f, 0.34f, 1.0f}));
    // The first card's middle shows its cover.
    EXPECT_FALSE(Near(Pixel(frame, {210.0f, 1225.0f}), Backdrop, 0.05f));
    // The progress bar is filled to 60 %: lit at 50 % of its length, dim at 70 %.
    EXPECT_GT(Brightness(Pixel(frame, {90.0f + 450.0f, 740.0f})), 0.5f);
    // At x 720 only the track is there: white at 0.12 over the backdrop gives about 0.21, while
    // the gold fill has a mean of about 0.69.
    EXPECT_LT(Brightness(Pixel(frame, {90.0f + 630.0f, 740.0f})), 0.3f);
    // The snack bar has slid in: its card is at the top, in the middle of the screen.
    EXPECT_TRUE(snackBar.icon()->gameObject().activeSelf());
    EXPECT_FALSE(Near(Pixel(frame, {540.0f, 1920.0f - 100.0f}), Backdrop, 0.03f));

    LoaderCircleAnimation& loader = LoaderCircleAnimation::Create(canvas.gameObject());
    loader.SetLoader(true, LoaderType::Darkened);
    app.Advance(0.4);
    // The first frame is still in memory, so the same point of the cover can be compared before
    // and after. The limit of 0.3 leaves some room above the expected fifth.
    const auto loading = Capture("shell_loader.png");
    // The shade darkens the cover to a fifth of its brightness.
    EXPECT_LT(Brightness(Pixel(loading, {210.0f, 1225.0f})),
              Brightness(Pixel(frame, {210.0f, 1225.0f})) * 0.3f);
}

} // namespace
} // namespace varmo
