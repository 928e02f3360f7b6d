#pragma once

#include "engine/core/Ref.h"
#include "game/model/InventoryItem.h"
#include "game/story/inventory/InventoryCard.h"

namespace engine {
class Text;
} // namespace engine

namespace varmo {

// A carried item on the items page: its picture and, above one, its count ("x3"). A tap opens the detail
// panel.
class ItemInfoCard : public InventoryCard {
public:
    struct Fields {
        engine::Ref<engine::Text> _quantity;
        engine::Ref<engine::Image> _illustration;
    };

    ItemInfoCard(engine::GameObject& owner, Fields fields);

    void SetData(const InventoryItem& item, int count, engine::Ref<InventoryFullPanel> panel);

    const InventoryItem& Item() const { return inventoryItem; }

private:
    void OpenIn(InventoryFullPanel& panel) const override;

    Fields _fields;
    InventoryItem inventoryItem;
};

} // namespace varmo
