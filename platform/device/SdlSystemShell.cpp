/*
 * Records each request first and then passes it to the desktop if video is running, so the record
 * also holds requests that SDL refused. Such refusals are logged as warnings and do not reach the
 * caller.
 */
#include "platform/device/SdlSystemShell.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <fmt/format.h>
#include <string>

namespace platform {

namespace {
// Headless runs and tests never start the video subsystem; they must not touch the desktop.
bool DesktopAvailable() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
} // namespace

void SdlSystemShell::SetClipboardText(std::string_view text) {
    _clipboardTexts.emplace_back(text);
    // SDL needs a null-terminated text, which a string_view does not promise, so the recorded copy
    // is passed.
    if (DesktopAvailable() && SDL_SetClipboardText(_clipboardTexts.back().c_str()) != 0) {
        engine::Log::Warning(fmt::format("varmo - cannot set the clipboard: {0}", SDL_GetError()));
    }
}

void SdlSystemShell::OpenUrl(std::string_view url) {
    _openedUrls.emplace_back(url);
    if (DesktopAvailable() && SDL_OpenURL(_openedUrls.back().c_str()) != 0) {
        engine::Log::Warning(fmt::format("varmo - cannot open {0}: {1}", _openedUrls.back(), SDL_GetError()));
    }
}

void SdlSystemShell::MoveToBackground() {
    ++_moveToBackgroundCount;
    // Calling an empty std::function would throw std::bad_function_call.
    if (_moveToBackground) {
        _moveToBackground();
    }
}

} // namespace platform
