/*
 * Checks that the shell, run without a display, keeps clipboard texts and opened addresses in call
 * order, counts moves to the background and calls the installed handler.
 */
#include "platform/device/SdlSystemShell.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(SdlSystemShellTest, HeadlessCallsAreRecordedInOrder) {
    SdlSystemShell shell;
    int minimised = 0;
    shell.SetMoveToBackgroundHandler([&] { ++minimised; });

    shell.SetClipboardText("https://varmo.example/invite?campaign=abc");
    shell.SetClipboardText("user-42");
    shell.OpenUrl("https://varmo.example/support");
    shell.MoveToBackground();

    EXPECT_EQ(shell.ClipboardTexts(),
              (std::vector<std::string>{"https://varmo.example/invite?campaign=abc", "user-42"}));
    EXPECT_EQ(shell.OpenedUrls(), (std::vector<std::string>{"https://varmo.example/support"}));
    EXPECT_EQ(shell.MoveToBackgroundCount(), 1);
    // The handler has to run in addition to the shell's own count, once per call.
    EXPECT_EQ(minimised, 1);
}

} // namespace
} // namespace platform
