#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Toggle;
} // namespace engine

namespace varmo {

// The home screen's bottom bar: one toggle per home panel; turning a toggle on shows its panel scrolled to
// the top and hides the one shown before. Swipes move to the next or previous panel. A dot on the bar tells
// that an achievement has been reached and its reward waits to be claimed.
class BotPanelToggle : public engine::Behaviour {
public:
    struct Fields {
        std::vector<engine::Ref<engine::RectTransform>> panelList;
        // The panels' scroll areas, in the same order; a panel without one has an empty entry.
        std::vector<engine::Ref<engine::ScrollRect>> scrollList;
        std::vector<engine::Ref<engine::Toggle>> toggleList;
        engine::Ref<engine::GameObject> notificationIcon;
    };

    // One tab of the bar the factory builds: its panel, the panel's scroll area (may be null) and the icon's
    // picture key.
    struct Tab {
        engine::RectTransform* panel = nullptr;
        engine::ScrollRect* scroll = nullptr;
        std::string iconKey;
    };

    BotPanelToggle(engine::GameObject& owner, Fields fields);

    // Builds the bar along the bottom of the parent with one toggle per tab, the first one on and its panel
    // the only one shown; the achievements dot sits on the tab at achievementsTab (none when out of range).
    static BotPanelToggle& Create(engine::GameObject& parent, const std::vector<Tab>& tabs,
                                  int achievementsTab);

    // Bound to toggle i's change: acts only while toggle i is on.
    void ChangePanel(int panelIndex);
    void NextPanel();
    void PreviousPanel();

    int currentPanel() const { return _currentPanel; }
    // The toggle of panel index, or null when there is none.
    engine::Toggle* toggle(int index) const;
    engine::GameObject* notificationIcon() const { return _fields.notificationIcon.Get(); }

    void OnEnable() override;

private:
    bool IsPanel(int index) const;

    Fields _fields;
    int _currentPanel = 0;
};

} // namespace varmo
