/*
 * Checks the message bar that slides in, waits, slides out and hides itself. The fixture stores
 * English as the language, installs a small translation table and keeps two ready messages, one of
 * them without a label. Tests hand a message to SetNotificationUIData, advance the clock and read
 * the texts, the horizontal position and the active flag. The icon test also publishes a sprite
 * library over real content and has to wait for its loading.
 */
#include "game/shell/NotificationSnackBar.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/SpriteLibrary.h"
#include "game/extensions/TranslationContext.h"
#include "game/shell/ShellTestScene.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/LocalContentBundles.h"
#include "support/TemporaryFolder.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace varmo {
namespace {

class NotificationSnackBarTest : public test::ShellTestScene {
protected:
    NotificationSnackBarTest() {
        settings.SetString(PlayerPrefsHandler::LANGUAGE_STR, "Eng");
        // Each row holds the key followed by the English, Spanish and Russian texts. The keys are
        // themselves the Russian wording, so the first and last columns agree.
        TranslationContext::SetGlobalTable({
            {"Ссылка скопирована", "Link copied", "Enlace copiado", "Ссылка скопирована"},
            {"Поделись ей с друзьями", "Share it with your friends", "Compártelo", "Поделись ей с друзьями"},
            {"Скоро будет доступно", "Coming soon", "Próximamente", "Скоро будет доступно"},
        });
    }

    // The horizontal offset is negative while the bar comes in, 0 at rest and positive while it
    // leaves.
    float X() const { return engine::RectTransform::Of(bar.gameObject()).anchoredPosition().x; }
    bool Shown() const { return bar.gameObject().activeSelf(); }

    NotificationSnackBar& bar = NotificationSnackBar::Create(canvas.gameObject());
    NotificationItem linkCopied{NotificationType::LinkCopied, "Ссылка скопирована", "Поделись ей с друзьями",
                                ""};
    NotificationItem notDone{NotificationType::NotDone, "Скоро будет доступно", "", ""};
};

TEST_F(NotificationSnackBarTest, AMessageSlidesInStaysThreeSecondsAndSlidesOutTheOtherWay) {
    const float start = engine::RectTransform::Of(bar.gameObject()).anchoredPosition().x;
    // The bar must begin far to the left, or the slide-in checks below would have no distance to
    // measure.
    ASSERT_LT(start, -900.0f);
    bar.SetNotificationUIData(&linkCopied);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(bar.header()->text(), "Link copied");
    EXPECT_EQ(bar.label()->text(), "Share it with your friends");
    app.Advance(0.5);
    EXPECT_GT(X(), start);
    EXPECT_LT(X(), 0.0f);
    // The checks fall at 0.5, 1.05, 2.95, 3.55 and 4.15 seconds after the message: moving in, at
    // rest, still at rest, moving out on the right, and hidden.
    app.Advance(0.55);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    app.Advance(1.9);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    app.Advance(0.6);
    EXPECT_GT(X(), 0.0f);
    EXPECT_TRUE(Shown());
    app.Advance(0.6);
    EXPECT_FALSE(Shown());
    // Once hidden, the bar is back at its starting place, which lets the next message enter from
    // the left again.
    EXPECT_FLOAT_EQ(X(), start);
    EXPECT_EQ(bar.startPosition().x, start);
}

TEST_F(NotificationSnackBarTest, ASecondMessageReplacesTheTextsAndLeavesWithTheFirstSlideOut) {
    bar.SetNotificationUIData(&linkCopied);
    app.Advance(2.0);
    bar.SetNotificationUIData(&notDone);
    EXPECT_EQ(bar.header()->text(), "Coming soon");
    EXPECT_EQ(bar.label()->text(), "");
    EXPECT_FLOAT_EQ(X(), 0.0f);
    // This is 4.1 seconds after the first message but only 2.1 after the second. The bar is
    // already gone, so the second message changed the texts without restarting the timing.
    app.Advance(2.1);
    EXPECT_FALSE(Shown());
    // Shown again after it went, the next message slides in anew.
    bar.SetNotificationUIData(&linkCopied);
    app.Advance(0.5);
    EXPECT_LT(X(), 0.0f);
    // Again 4.1 seconds in total, so a message shown after the bar has gone gets a full run of its
    // own.
    app.Advance(3.6);
    EXPECT_FALSE(Shown());
}

TEST_F(NotificationSnackBarTest, AMissingMessageHidesTheBar) {
    bar.SetNotificationUIData(&linkCopied);
    app.Advance(0.2);
    // A null message is accepted in the middle of a slide: it hides the bar and logs a warning,
    // and the next real message shows the bar again.
    bar.SetNotificationUIData(nullptr);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no message of that type"));
    bar.SetNotificationUIData(&notDone);
    EXPECT_TRUE(Shown());
}

TEST_F(NotificationSnackBarTest, TheIconIsShownOnceItsPictureHasLoaded) {
    testsupport::TemporaryFolder folder;
    // The declaration order matters: the sprites use the content and the content caches in the
    // folder, and locals are destroyed in reverse order.
    platform::LocalContentBundles content(platform::ContentCatalog::Load(VARMO_TEST_CONTENT_DIR),
                                          folder / "cache");
    SpriteLibrary sprites(content);
    SpriteLibrary::Publish(&sprites);
    // Works on a copy, so the fixture's own message keeps its sprite field as it was.
    NotificationItem withIcon = linkCopied;
    withIcon.sprite = "IconHeart";
    bar.SetNotificationUIData(&withIcon);
    // Loading takes real time and not just simulated frames, so the loop sleeps between frames and
    // gives up after 20 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!bar.icon()->gameObject().activeSelf() && std::chrono::steady_clock::now() < deadline) {
        app.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(bar.icon()->gameObject().activeSelf());
    ASSERT_NE(bar.icon()->sprite(), nullptr);
    // A message without an icon hides it; the picture comes back at once the next time.
    bar.SetNotificationUIData(&notDone);
    EXPECT_FALSE(bar.icon()->gameObject().activeSelf());
    bar.SetNotificationUIData(&withIcon);
    EXPECT_TRUE(bar.icon()->gameObject().activeSelf());
    // An unknown picture is logged and the message shows without one.
    withIcon.sprite = "NoSuchIcon";
    bar.SetNotificationUIData(&withIcon);
    // Ends as soon as the error is logged. The limit of 200 frames keeps a missing log line from
    // hanging the test.
    for (int frame = 0; frame < 200 && !log.Contains(engine::LogLevel::Error, "NoSuchIcon"); ++frame) {
        app.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "snack bar icon NoSuchIcon not loaded"));
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(bar.icon()->gameObject().activeSelf());
    // Withdraws the published pointer before the local library is destroyed.
    SpriteLibrary::Publish(nullptr);
}

} // namespace
} // namespace varmo
