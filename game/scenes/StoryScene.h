#pragma once

#include <string_view>

namespace engine {
class SceneManager;
}

namespace varmo {

struct SceneServices;

// The scene "Story", where one chapter of the current book is played: the stage (camera, background, the
// two character rigs), the chapter interface (tap zone, dialog box with its text-box anchors, top panel
// with the back control and the inventory, text card, answer place and balance, pop-ups, banner slot) and
// the chapter driver, which starts the chapter once everything is built. It is loaded only by the chapter loader, after the chapter
// state hub has been filled.
class StoryScene {
public:
    static constexpr std::string_view Name = "Story";

    // The services give the scene's text assets (the banned words of the name entry) and the ad mediation
    // service of its banner slot.
    static void Register(engine::SceneManager& scenes, const SceneServices& services);
};

} // namespace varmo
