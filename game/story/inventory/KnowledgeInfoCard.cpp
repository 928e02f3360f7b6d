#include "game/story/inventory/KnowledgeInfoCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/story/ChapterPicture.h"
#include "game/story/inventory/InventoryFullPanel.h"
#include "game/story/inventory/InventoryTexts.h"

#include <utility>

namespace varmo {

KnowledgeInfoCard::KnowledgeInfoCard(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

void KnowledgeInfoCard::SetData(const KnowledgeEntryItem& entry, int value,
                                engine::Ref<InventoryFullPanel> panel) {
    entryItem = entry;
    quantity = value;
    fullPanel = std::move(panel);
    if (engine::Text* header = _fields._header.Get()) {
        header->SetText(InventoryTexts::Row(entry.visualName));
    }
    if (engine::Text* description = _fields._description.Get()) {
        description->SetText(InventoryTexts::Row(entry.littleDescription));
    }
    ChapterPicture::Show(_fields._illustration, entry.iconSprite);
}

void KnowledgeInfoCard::OnClick() {
    if (InventoryFullPanel* panel = fullPanel.Get()) {
        panel->SetData(entryItem, quantity);
    }
}

} // namespace varmo
