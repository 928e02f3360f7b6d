#pragma once

#include <functional>
#include <string_view>

namespace platform {

// What the game asks of the desktop or phone around it: the clipboard, the system browser (external links,
// the store page, in-app web pages) and moving the app to the background (the back key on the home screen).
// Main thread only.
class SystemShell {
public:
    virtual ~SystemShell() = default;

    virtual void SetClipboardText(std::string_view text) = 0;
    virtual void OpenUrl(std::string_view url) = 0;
    // Leaves the app running behind other windows, as a phone's back key does at the top screen.
    virtual void MoveToBackground() = 0;
};

} // namespace platform
