/*
 * Fills one row's header and shows either its description or the placeholder, depending on whether
 * the entry is learnt. Each widget is optional and skipped when its reference is empty.
 */
#include "game/story/inventory/AdditionalEntryPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/story/inventory/InventoryTexts.h"

#include <utility>

namespace varmo {

AdditionalEntryPrefab::AdditionalEntryPrefab(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

void AdditionalEntryPrefab::SetData(const AdditionalEntry& entry, bool learnt) {
    if (engine::Text* header = _fields._header.Get()) {
        header->SetText(InventoryTexts::Row(entry.header));
    }
    if (engine::Text* description = _fields._description.Get()) {
        // An unlearnt description is emptied as well as hidden, so no text from an earlier call
        // remains.
        description->SetText(learnt ? InventoryTexts::Row(entry.description) : std::string());
        description->gameObject().SetActive(learnt);
    }
    if (engine::GameObject* placeholder = _fields._falseDescription.Get()) {
        placeholder->SetActive(!learnt);
    }
}

} // namespace varmo
