/*
 * Runs the two review steps, request and launch, first without a store page and then with one,
 * while the shell records the addresses it is asked to open.
 */
#include "platform/device/InAppReview.h"

#include "engine/core/Application.h"
#include "platform/device/SdlSystemShell.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/support/AwaitTask.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::AwaitTask;

TEST(InAppReviewTest, LaunchOpensTheStorePageWhenOneIsSet) {
    engine::Application app;
    SdlSystemShell shell;
    MemorySettingsStore settings;
    InAppReview review(shell, settings);

    EXPECT_THROW(AwaitTask(app, review.RequestReviewFlow()), std::runtime_error);
    EXPECT_THROW(AwaitTask(app, review.LaunchReviewFlow()), std::runtime_error);
    EXPECT_TRUE(shell.OpenedUrls().empty());

    settings.SetString(InAppReview::StorePageSettingKey, "https://store.example/varmo");
    AwaitTask(app, review.RequestReviewFlow());
    AwaitTask(app, review.LaunchReviewFlow());

    // Exactly one address is expected after both steps, so the request step only checks and the
    // launch step does the opening.
    EXPECT_EQ(shell.OpenedUrls(), (std::vector<std::string>{"https://store.example/varmo"}));
}

} // namespace
} // namespace platform
