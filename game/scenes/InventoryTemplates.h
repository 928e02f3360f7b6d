#pragma once

#include <memory>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

namespace varmo {

class InventoryViewUI;

// Builds the "Story" scene's inventory screen: the tab strip and close button, the four tab pages with
// their card templates, and the two detail panels; and the chapter's button that opens it. The screen
// starts hidden; the chapter driver decides its tabs when the chapter loads.
class InventoryTemplates {
public:
    struct Art {
        std::shared_ptr<engine::Sprite> friendship;
        std::shared_ptr<engine::Sprite> love;
        std::shared_ptr<engine::Sprite> inventoryButton;
    };

    // screenParent holds the screen (over the chapter interface); buttonParent the opening button.
    static InventoryViewUI& Build(engine::GameObject& screenParent, engine::GameObject& buttonParent,
                                  Art art);
};

} // namespace varmo
