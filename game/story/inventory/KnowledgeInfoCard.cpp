/*
 * Shows one knowledge entry as a card. SetData fills the texts and picture and stores the entry
 * with its record value; OpenIn passes both on when the panel is opened.
 */
#include "game/story/inventory/KnowledgeInfoCard.h"

#include "engine/ui/Text.h"
#include "game/story/inventory/InventoryFullPanel.h"
#include "game/story/inventory/InventoryTexts.h"

#include <utility>

namespace varmo {

KnowledgeInfoCard::KnowledgeInfoCard(engine::GameObject& owner, Fields fields)
    : InventoryCard(owner, fields._illustration), _fields(std::move(fields)) {}

void KnowledgeInfoCard::SetData(const KnowledgeEntryItem& entry, int value,
                                engine::Ref<InventoryFullPanel> panel) {
    entryItem = entry;
    // The value does not appear on the card itself; it is held for the detail panel.
    quantity = value;
    if (engine::Text* header = _fields._header.Get()) {
        // Only the displayed text is translated; entryItem keeps the content's own strings.
        header->SetText(InventoryTexts::Row(entry.visualName));
    }
    if (engine::Text* description = _fields._description.Get()) {
        description->SetText(InventoryTexts::Row(entry.littleDescription));
    }
    Present(entry.iconSprite, std::move(panel));
}

void KnowledgeInfoCard::OpenIn(InventoryFullPanel& panel) const {
    panel.SetData(entryItem, quantity);
}

} // namespace varmo
