#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/model/KnowledgeEntryItem.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace varmo {

class InventoryFullPanel;

// A learnt knowledge entry on the knowledge page: its icon, name and short description. A tap opens the
// detail panel with the parts learnt.
class KnowledgeInfoCard : public engine::Behaviour {
public:
    struct Fields {
        engine::Ref<engine::Text> _header;
        engine::Ref<engine::Text> _description;
        engine::Ref<engine::Image> _illustration;
    };

    KnowledgeInfoCard(engine::GameObject& owner, Fields fields);

    // value: the entry's record value (its learnt parts).
    void SetData(const KnowledgeEntryItem& entry, int value, engine::Ref<InventoryFullPanel> panel);
    // Bound to the card.
    void OnClick();

    const KnowledgeEntryItem& Entry() const { return entryItem; }

private:
    Fields _fields;
    KnowledgeEntryItem entryItem;
    engine::Ref<InventoryFullPanel> fullPanel;
    int quantity = 0;
};

} // namespace varmo
