/*
 * Fills the items page from two parallel lists: the chapter's items and the reader's counts,
 * matched by position. Build makes one card per non-zero count, gives it the shared detail panel
 * and registers its object through Keep.
 */
#include "game/story/inventory/InventoryItemPanelView.h"

#include "engine/core/GameObject.h"
#include "game/backend/NetworkManager.h"
#include "game/home/RecordEntries.h"
#include "game/story/NodeParser.h"
#include "game/story/inventory/ItemInfoCard.h"

#include <utility>

namespace varmo {

// The base is initialised before _fields, so fields._emptyPanel is read before the move.
InventoryItemPanelView::InventoryItemPanelView(engine::GameObject& owner, Fields fields)
    : CardPageView(owner, fields._emptyPanel), _fields(std::move(fields)) {}

void InventoryItemPanelView::Build() {
    // Cleared ahead of the early return, so Cards() lists nothing from the previous build when
    // this one cannot run.
    itemCards.clear();
    engine::GameObject* place = _fields._gridPlace.Get();
    NetworkManager* network = NetworkManager::NM();
    if (!place || !_fields._itemPrefab || !network) {
        return;
    }
    const std::vector<int> counts = RecordEntries::List(network->GetBookName() + "inventory");
    // The shorter list bounds the loop: 5 items with 3 counts visit positions 2, 1, 0.
    const auto& items = NodeParser::content.inventoryData;
    // Newest first: the chapter's items are listed in the order the story hands them out.
    for (std::size_t p = std::min(items.size(), counts.size()); p-- > 0;) {
        if (counts[p] == 0) {
            continue;
        }
        ItemInfoCard& card = _fields._itemPrefab(*place);
        card.SetData(items[p], counts[p], _fields._fullPanel);
        itemCards.emplace_back(card);
        Keep(card.gameObject());
    }
}

} // namespace varmo
