#pragma once

#include "platform/device/SystemShell.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The system shell through SDL: the clipboard and the system browser while a window is open, and a
// minimise hook that the window layer sets. Every call is also recorded, so that headless runs (no video
// subsystem, where nothing reaches the desktop) and tests can read what the game asked for.
class SdlSystemShell : public SystemShell {
public:
    void SetClipboardText(std::string_view text) override;
    void OpenUrl(std::string_view url) override;
    void MoveToBackground() override;

    // The window layer's minimise call; without one, moving to the background is only recorded.
    void SetMoveToBackgroundHandler(std::function<void()> handler) { _moveToBackground = std::move(handler); }

    const std::vector<std::string>& ClipboardTexts() const { return _clipboardTexts; }
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }
    int MoveToBackgroundCount() const { return _moveToBackgroundCount; }

private:
    std::function<void()> _moveToBackground;
    std::vector<std::string> _clipboardTexts;
    std::vector<std::string> _openedUrls;
    int _moveToBackgroundCount = 0;
};

} // namespace platform
