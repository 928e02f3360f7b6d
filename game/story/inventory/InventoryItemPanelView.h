#pragma once

#include "engine/core/Ref.h"
#include "game/story/inventory/CardPageView.h"

#include <functional>
#include <vector>

namespace varmo {

class InventoryFullPanel;
class ItemInfoCard;

// The items tab: one card per item the reader carries, the chapter's last item first.
class InventoryItemPanelView : public CardPageView {
public:
    struct Fields {
        engine::Ref<engine::GameObject> _gridPlace;
        std::function<ItemInfoCard&(engine::GameObject& place)> _itemPrefab;
        engine::Ref<InventoryFullPanel> _fullPanel;
        engine::Ref<engine::GameObject> _emptyPanel;
    };

    InventoryItemPanelView(engine::GameObject& owner, Fields fields);

    // The shown cards in screen order.
    const std::vector<engine::Ref<ItemInfoCard>>& Cards() const { return itemCards; }

private:
    void Build() override;

    Fields _fields;
    std::vector<engine::Ref<ItemInfoCard>> itemCards;
};

} // namespace varmo
