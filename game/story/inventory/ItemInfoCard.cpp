/*
 * Shows one carried item and keeps a copy of it, so that OpenIn can later hand the same item to
 * the detail panel.
 */
#include "game/story/inventory/ItemInfoCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/story/inventory/InventoryFullPanel.h"

#include <string>
#include <utility>

namespace varmo {

ItemInfoCard::ItemInfoCard(engine::GameObject& owner, Fields fields)
    : InventoryCard(owner, fields._illustration), _fields(std::move(fields)) {}

void ItemInfoCard::SetData(const InventoryItem& item, int count, engine::Ref<InventoryFullPanel> panel) {
    inventoryItem = item;
    if (engine::Text* quantity = _fields._quantity.Get()) {
        quantity->SetText("x" + std::to_string(count));
        // The text is written for every count but shown only above one: 3 shows "x3", while 1
        // leaves the label hidden.
        quantity->gameObject().SetActive(count > 1);
    }
    Present(item.sprite, std::move(panel));
}

void ItemInfoCard::OpenIn(InventoryFullPanel& panel) const {
    panel.SetData(inventoryItem);
}

} // namespace varmo
