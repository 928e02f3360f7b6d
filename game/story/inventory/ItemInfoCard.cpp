#include "game/story/inventory/ItemInfoCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/story/ChapterPicture.h"
#include "game/story/inventory/InventoryFullPanel.h"

#include <utility>

namespace varmo {

ItemInfoCard::ItemInfoCard(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

void ItemInfoCard::SetData(const InventoryItem& item, int count, engine::Ref<InventoryFullPanel> panel) {
    inventoryItem = item;
    fullPanel = std::move(panel);
    if (engine::Text* quantity = _fields._quantity.Get()) {
        quantity->SetText("x" + std::to_string(count));
        quantity->gameObject().SetActive(count > 1);
    }
    ChapterPicture::Show(_fields._illustration, item.sprite);
}

void ItemInfoCard::OnClick() {
    if (InventoryFullPanel* panel = fullPanel.Get()) {
        panel->SetData(inventoryItem);
    }
}

} // namespace varmo
