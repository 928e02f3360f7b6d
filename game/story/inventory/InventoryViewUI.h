#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/model/BookInventoryTypeEnum.h"
#include "game/model/BookStatsTypeEnum.h"

#include <array>
#include <optional>

namespace engine {
class GameObject;
} // namespace engine

namespace varmo {

class RoundedRect;

// The chapter's inventory screen: up to four tabs (items, knowledge, stats, relations) chosen once per
// chapter from the book's inventory and stats types. The chapter's button opens it; a tab shows one page
// at a time, and the pages rebuild their cards whenever they are shown.
class InventoryViewUI : public engine::Behaviour {
public:
    static constexpr int ItemsTab = 0;
    static constexpr int KnowledgeTab = 1;
    static constexpr int StatsTab = 2;
    static constexpr int RelationsTab = 3;
    static constexpr std::size_t TabCount = 4;

    struct Fields {
        std::array<engine::Ref<engine::GameObject>, TabCount> _inventoryPanels;
        std::array<engine::Ref<RoundedRect>, TabCount> _panelCheckmarks;
        std::array<engine::Ref<engine::GameObject>, TabCount> _panelToggles;
        engine::Ref<engine::GameObject> _inventoryButton;
    };

    InventoryViewUI(engine::GameObject& owner, Fields fields);

    // The tabs a book has; all false when it has neither inventory nor stats.
    static std::array<bool, TabCount> ShownTabs(BookInventoryTypeEnum inventory, BookStatsTypeEnum stats);
    // The tab the screen opens on after it was closed.
    static int TabAfterClosing(BookInventoryTypeEnum inventory, BookStatsTypeEnum stats);

    // Decides the tabs for the open chapter's book; hides the chapter's inventory button when it has none.
    void SetInternalData();
    // Bound to the tab buttons.
    void ChangeCategory(int categoryType);
    // Bound to the close button.
    void CloseInventory();

    int CurrentPanelIndex() const { return _currentPanelIndex; }

    void OnEnable() override;

private:
    Fields _fields;
    int _currentPanelIndex = 0;
};

} // namespace varmo
