#pragma once

#include "game/scenes/GameScenes.h"

#include <string_view>

namespace engine {
class SceneManager;
}

namespace varmo {

// The scene "Homescreen": the book grids with their category strip, the book page with its cards, the
// start pop-ups (no lamps, 18+, every chapter read, restart) and the loading picture shown while a chapter
// loads. The story-card row, the top bar's balances and the bottom bar are left as empty places for the
// widgets that fill them.
class HomescreenScene {
public:
    static constexpr std::string_view Name = "Homescreen";
    // The categories of the strip, by index.
    static constexpr int AllCategory = 0;
    static constexpr int NewCategory = 1;
    static constexpr int FavoriteCategory = 2;
    static constexpr int CompletedCategory = 3;
    static constexpr int ReadCategory = 4;
    // Cards of "your books" and season tabs of the book page.
    static constexpr int YourBookCards = 6;
    static constexpr int SeasonTabs = 4;

    static void Register(engine::SceneManager& scenes, const SceneServices& services);
};

} // namespace varmo
