#pragma once

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
} // namespace engine

namespace varmo {

class BotPanelToggle;

// The home screen's bottom bar and the panels it changes between, in this order: the library, the profile,
// the achievements and the settings. The profile, achievements and settings screens are still to come: their
// panels show the section's title and the coming-soon message, and opening one brings the coming-soon snack
// bar. A sideways swipe on any panel moves to the neighbouring one.
class HomeBottomBar {
public:
    enum Panel { Library = 0, Profile = 1, Achievements = 2, Settings = 3 };

    // The library panel is the scene's own (its scroll area may be null); the other panels and the bar go
    // on root after it, so that the bar is drawn over every panel.
    static BotPanelToggle& Build(engine::GameObject& root, engine::RectTransform& library,
                                 engine::ScrollRect* libraryScroll);
};

} // namespace varmo
