#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/model/InventoryItem.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace varmo {

class InventoryFullPanel;

// A carried item on the items page: its picture and, above one, its count ("x3"). A tap opens the detail
// panel.
class ItemInfoCard : public engine::Behaviour {
public:
    struct Fields {
        engine::Ref<engine::Text> _quantity;
        engine::Ref<engine::Image> _illustration;
    };

    ItemInfoCard(engine::GameObject& owner, Fields fields);

    void SetData(const InventoryItem& item, int count, engine::Ref<InventoryFullPanel> panel);
    // Bound to the card.
    void OnClick();

    const InventoryItem& Item() const { return inventoryItem; }

private:
    Fields _fields;
    InventoryItem inventoryItem;
    engine::Ref<InventoryFullPanel> fullPanel;
};

} // namespace varmo
