/*
 * Switches the tabs of the inventory screen. The book's inventory and stats types decide which
 * toggles are shown, and SetInternalData applies that choice and selects the first shown tab.
 * ChangeCategory then moves the highlight and the active page together, with _currentPanelIndex
 * remembering which tab to switch off next. Closing runs through the same method, so the screen is
 * already on its starting tab when it is opened again.
 */
#include "game/story/inventory/InventoryViewUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/NetworkManager.h"
#include "game/extensions/GameObjectExtensions.h"
#include "game/ui/Palette.h"
#include "game/ui/RoundedRect.h"

#include <utility>

namespace varmo {
namespace {

const engine::Color SelectedMark = Palette::Accent;
const engine::Color UnselectedMark(0.1f, 0.1f, 0.1f, 1.0f);

bool HasItems(BookInventoryTypeEnum type) {
    return type == BookInventoryTypeEnum::OnlyInventory || type == BookInventoryTypeEnum::Both;
}
bool HasKnowledge(BookInventoryTypeEnum type) {
    return type == BookInventoryTypeEnum::OnlyDb || type == BookInventoryTypeEnum::Both;
}
bool HasStats(BookStatsTypeEnum type) {
    return type == BookStatsTypeEnum::OnlyMC || type == BookStatsTypeEnum::Both;
}
bool HasRelations(BookStatsTypeEnum type) {
    return type == BookStatsTypeEnum::OnlyNpc || type == BookStatsTypeEnum::Both;
}

} // namespace

InventoryViewUI::InventoryViewUI(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

// The element order must match ItemsTab to RelationsTab, because the result is indexed by tab
// number. OnlyDb with OnlyMC gives false, true, true, false.
std::array<bool, InventoryViewUI::TabCount> InventoryViewUI::ShownTabs(BookInventoryTypeEnum inventory,
                                                                       BookStatsTypeEnum stats) {
    return {HasItems(inventory), HasKnowledge(inventory), HasStats(stats), HasRelations(stats)};
}

// Checks in tab order, so a book that has tabs gets its first shown one: OnlyDb with Both stats
// gives KnowledgeTab. Both inventory kinds are already caught by HasItems, which is why only
// OnlyDb is left to test.
int InventoryViewUI::TabAfterClosing(BookInventoryTypeEnum inventory, BookStatsTypeEnum stats) {
    if (HasItems(inventory)) {
        return ItemsTab;
    }
    if (inventory == BookInventoryTypeEnum::OnlyDb) {
        return KnowledgeTab;
    }
    return HasStats(stats) ? StatsTab : RelationsTab;
}

void InventoryViewUI::SetInternalData() {
    NetworkManager* network = NetworkManager::NM();
    const Book* book = network ? network->GetCurrentBook() : nullptr;
    // Without a book every tab counts as hidden, which takes the same path as a book with no tabs:
    // the button is hidden and the rest stays untouched.
    const std::array<bool, TabCount> shown =
        book ? ShownTabs(book->bookInventoryType, book->bookStatsType) : std::array<bool, TabCount>{};
    const bool any = shown[0] || shown[1] || shown[2] || shown[3];
    GameObjectExtensions::SetActive(_fields._inventoryButton, any);
    if (!any) {
        return;
    }
    std::optional<int> first;
    for (std::size_t tab = 0; tab < TabCount; ++tab) {
        GameObjectExtensions::SetActive(_fields._panelToggles[tab], shown[tab]);
        // All pages and marks are reset here, so whatever tab was selected earlier leaves nothing
        // switched on.
        GameObjectExtensions::SetActive(_fields._inventoryPanels[tab], false);
        if (RoundedRect* mark = _fields._panelCheckmarks[tab].Get()) {
            mark->SetColor(UnselectedMark);
        }
        if (shown[tab] && !first) {
            first = static_cast<int>(tab);
        }
    }
    // first holds a value, since the early return above leaves at least one shown tab. Setting the
    // index beforehand makes ChangeCategory treat this tab as both old and new.
    _currentPanelIndex = *first;
    ChangeCategory(*first);
}

void InventoryViewUI::ChangeCategory(int categoryType) {
    // The number indexes the arrays below, so anything outside 0 to 3 is ignored and the current
    // tab stays.
    if (categoryType < 0 || static_cast<std::size_t>(categoryType) >= TabCount) {
        return;
    }
    const auto current = static_cast<std::size_t>(_currentPanelIndex);
    const auto next = static_cast<std::size_t>(categoryType);
    // The old tab is switched off before the new one is switched on. When both are the same tab,
    // the later calls win and it ends up marked and visible; the reverse order would hide it.
    if (RoundedRect* mark = _fields._panelCheckmarks[current].Get()) {
        mark->SetColor(UnselectedMark);
    }
    if (RoundedRect* mark = _fields._panelCheckmarks[next].Get()) {
        mark->SetColor(SelectedMark);
    }
    GameObjectExtensions::SetActive(_fields._inventoryPanels[current], false);
    GameObjectExtensions::SetActive(_fields._inventoryPanels[next], true);
    _currentPanelIndex = categoryType;
}

void InventoryViewUI::CloseInventory() {
    gameObject().SetActive(false);
    NetworkManager* network = NetworkManager::NM();
    if (const Book* book = network ? network->GetCurrentBook() : nullptr) {
        ChangeCategory(TabAfterClosing(book->bookInventoryType, book->bookStatsType));
    }
}

void InventoryViewUI::OnEnable() {
    engine::LayoutRebuilder::MarkForRebuild(engine::RectTransform::Of(gameObject()));
}

} // namespace varmo
