#pragma once

#include "engine/core/Ref.h"
#include "game/story/inventory/CardPageView.h"

#include <functional>
#include <vector>

namespace varmo {

class InventoryFullPanel;
class KnowledgeInfoCard;

// The knowledge tab: one card per entry the reader has learnt something of, the chapter's last entry first.
class KnowledgePanelView : public CardPageView {
public:
    struct Fields {
        engine::Ref<engine::GameObject> _verticalPlace;
        std::function<KnowledgeInfoCard&(engine::GameObject& place)> _knowledgePrefab;
        engine::Ref<InventoryFullPanel> _fullPanel;
        engine::Ref<engine::GameObject> _emptyPanel;
    };

    KnowledgePanelView(engine::GameObject& owner, Fields fields);

    // The shown cards in screen order.
    const std::vector<engine::Ref<KnowledgeInfoCard>>& Cards() const { return knowledgeCards; }

private:
    void Build() override;

    Fields _fields;
    std::vector<engine::Ref<KnowledgeInfoCard>> knowledgeCards;
};

} // namespace varmo
