#pragma once

#include "engine/core/Ref.h"
#include "game/model/KnowledgeEntryItem.h"
#include "game/story/inventory/InventoryCard.h"

namespace engine {
class Text;
} // namespace engine

namespace varmo {

// A learnt knowledge entry on the knowledge page: its icon, name and short description. A tap opens the
// detail panel with the parts learnt.
class KnowledgeInfoCard : public InventoryCard {
public:
    struct Fields {
        engine::Ref<engine::Text> _header;
        engine::Ref<engine::Text> _description;
        engine::Ref<engine::Image> _illustration;
    };

    KnowledgeInfoCard(engine::GameObject& owner, Fields fields);

    // value: the entry's record value (its learnt parts).
    void SetData(const KnowledgeEntryItem& entry, int value, engine::Ref<InventoryFullPanel> panel);

    const KnowledgeEntryItem& Entry() const { return entryItem; }

private:
    void OpenIn(InventoryFullPanel& panel) const override;

    Fields _fields;
    KnowledgeEntryItem entryItem;
    int quantity = 0;
};

} // namespace varmo
