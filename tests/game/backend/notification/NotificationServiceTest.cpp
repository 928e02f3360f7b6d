/*
 * Checks when snack-bar messages get through: the set-up loads a message catalogue, and until it
 * is in, or when it cannot be read, a spawned message is dropped and the bar stays hidden.
 * Afterwards the message type picks the header the bar shows. The content mock decides when the
 * load ends and what it delivers.
 */
#include "game/backend/notification/NotificationService.h"

#include "engine/async/CompletionSource.h"
#include "engine/ui/Text.h"
#include "game/shell/NotificationSnackBar.h"
#include "game/shell/ShellTestScene.h"
#include "game/support/MockContentBundles.h"

#include <memory>
#include <string>

namespace varmo {
namespace {

using ::testing::Return;

platform::ContentAsset Catalogue(std::string json) {
    return platform::ContentAsset{"NotificationData",
                                  platform::ContentType::DataSet,
                                  {{"data/NotificationData.json", std::move(json)}}};
}

class NotificationServiceTest : public test::ShellTestScene {
protected:
    // The service is declared last because its initialiser uses the bar and the content mock; the
    // mock also outlives it.
    NotificationSnackBar& bar = NotificationSnackBar::Create(canvas.gameObject());
    ::testing::NiceMock<test::MockContentBundles> content;
    NotificationService service{&bar, content};
};

TEST_F(NotificationServiceTest, MessagesAreDroppedUntilTheCatalogueIsInThenShownByType) {
    // The load stays open until TrySetResult, which holds the set-up halfway, so that a message
    // can arrive before the catalogue does.
    engine::CompletionSource<std::shared_ptr<const platform::ContentAsset>> load;
    EXPECT_CALL(content, Load(std::string_view("NotificationData")))
        .WillOnce(Return(platform::ContentHandle("NotificationData", load.GetTask(), nullptr)));
    const engine::Task<> setup = service.SetupNotificationsForUser();
    service.SpawnNotification(NotificationType::WaitTimer);
    EXPECT_FALSE(bar.gameObject().activeSelf());
    EXPECT_TRUE(log.Contains("snack bar message WaitTimer dropped"));

    // A type may be given by name, as WaitTimer, or by number, as 9.
    load.TrySetResult(std::make_shared<const platform::ContentAsset>(Catalogue(
        R"({"notifications": [{"type": "WaitTimer", "header": "Wait", "label": "Later", "sprite": ""},
                              {"type": 9, "header": "Second", "label": "", "sprite": ""}]})")));
    app.RunFrames(1);
    ASSERT_TRUE(setup.IsCompleted());
    EXPECT_TRUE(service.IsNotificationsReady());
    service.SpawnNotification(NotificationType::WaitTimer);
    EXPECT_TRUE(bar.gameObject().activeSelf());
    EXPECT_EQ(bar.header()->text(), "Wait");
    // A type the catalogue has no message for hides the bar.
    service.SpawnNotification(NotificationType::RateGame);
    EXPECT_FALSE(bar.gameObject().activeSelf());
}

TEST_F(NotificationServiceTest, ACatalogueThatCannotBeReadLeavesTheMessagesOffAndSaysWhy) {
    // This is valid JSON, but the entry has no header, label or sprite, so the content fails and
    // not the syntax.
    EXPECT_CALL(content, Load(std::string_view("NotificationData")))
        .WillOnce(Return(test::MockContentBundles::Loaded(Catalogue(R"({"notifications": [{"type": 4}]})"))));
    const engine::Task<> setup = service.SetupNotificationsForUser();
    app.RunFrames(1);
    ASSERT_TRUE(setup.IsCompleted());
    EXPECT_FALSE(service.IsNotificationsReady());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the snack-bar messages are off"));
    service.SpawnNotification(NotificationType::NotDone);
    EXPECT_FALSE(bar.gameObject().activeSelf());
}

} // namespace
} // namespace varmo
