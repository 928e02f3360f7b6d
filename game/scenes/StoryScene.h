#pragma once

#include <string_view>

namespace engine {
class SceneManager;
}

namespace platform {
class ContentBundles;
}

namespace varmo {

// The scene "Story", where one chapter of the current book is played: the stage (camera, background, the
// two character rigs), the chapter interface (tap zone, dialog box with its text-box anchors, top panel
// with the back control, text card, answer place and balance, pop-ups) and the chapter driver, which
// starts the chapter once everything is built. It is loaded only by the chapter loader, after the chapter
// state hub has been filled.
class StoryScene {
public:
    static constexpr std::string_view Name = "Story";

    // contentBundles serves the scene's text assets (the banned words of the name entry); none leaves them
    // empty.
    static void Register(engine::SceneManager& scenes, platform::ContentBundles* contentBundles = nullptr);
};

} // namespace varmo
