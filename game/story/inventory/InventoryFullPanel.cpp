/*
 * Shows one record at a time in a shared panel. Both SetData overloads reduce their record to the
 * same texts and learnt flags and pass them to Show, which activates the panel, replaces the rows
 * and asks for a new layout. The rows in _entries belong to the record on display and are removed
 * before the next one or on disabling.
 */
#include "game/story/inventory/InventoryFullPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/story/ChapterPicture.h"
#include "game/story/inventory/AdditionalEntryPrefab.h"
#include "game/story/inventory/InventoryTexts.h"

#include <utility>

namespace varmo {

InventoryFullPanel::InventoryFullPanel(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

// The main description is the highest of the bits used and the last additional entry the lowest.
// With two entries the width is 3, so value 5 reads "101": description learnt, entry 0 not, entry
// 1 learnt.
std::vector<bool> InventoryFullPanel::KnowledgeParts(int value, int additionalEntries) {
    const std::size_t width = static_cast<std::size_t>(additionalEntries) + 1;
    const std::string flags = DataConvertExtentions::IntToBinaryString(value, static_cast<int>(width));
    std::vector<bool> parts;
    // Starts at the last width characters: for value 13, "1101" at width 3 is read from index 1 as
    // "101". The string must have at least width characters, or the subtraction would wrap.
    for (std::size_t i = flags.size() - width; i < flags.size(); ++i) {
        parts.push_back(flags[i] != '0');
    }
    return parts;
}

void InventoryFullPanel::SetData(const InventoryItem& item) {
    Show(item.sprite, item.visualName, item.subHeader, item.description, true, item.additionalEntries,
         std::vector<bool>(item.additionalEntries.size(), true));
}

void InventoryFullPanel::SetData(const KnowledgeEntryItem& entry, int value) {
    // Holds at least one element even without additional entries, so parts[0] and begin() + 1 are
    // valid.
    const std::vector<bool> parts = KnowledgeParts(value, static_cast<int>(entry.additionalEntries.size()));
    Show(entry.bigSprite, entry.visualName, entry.littleDescription, entry.bigDescription, parts[0],
         entry.additionalEntries, std::vector<bool>(parts.begin() + 1, parts.end()));
}

void InventoryFullPanel::Show(const std::string& sprite, const std::string& header, const std::string& label,
                              const std::string& description, bool descriptionLearnt,
                              const std::vector<AdditionalEntry>& additional,
                              const std::vector<bool>& learnt) {
    gameObject().SetActive(true);
    // Needed when a second record is shown while the panel is open, since OnDisable has not run in
    // between and the old rows would remain.
    ClearEntries();
    ChapterPicture::Show(_fields._illustration, sprite);
    if (engine::Text* text = _fields._header.Get()) {
        text->SetText(InventoryTexts::Row(header));
    }
    if (engine::Text* text = _fields._label.Get()) {
        text->SetText(InventoryTexts::Row(label));
    }
    if (engine::Text* text = _fields._description.Get()) {
        text->SetText(descriptionLearnt ? InventoryTexts::Row(description) : std::string());
        text->gameObject().SetActive(descriptionLearnt);
    }
    if (engine::GameObject* placeholder = _fields._falseDescription.Get()) {
        placeholder->SetActive(!descriptionLearnt);
    }
    engine::GameObject* place = _fields._entryPlace.Get();
    if (place && _fields._entryPrefab) {
        for (std::size_t k = 0; k < additional.size(); ++k) {
            AdditionalEntryPrefab& row = _fields._entryPrefab(*place);
            // An entry without a flag of its own counts as not learnt.
            row.SetData(additional[k], k < learnt.size() && learnt[k]);
            _entries.emplace_back(row);
        }
    }
    // Comes last, once the texts and rows that affect the size are in place.
    engine::LayoutRebuilder::MarkForRebuild(engine::RectTransform::Of(gameObject()));
}

void InventoryFullPanel::Close() {
    // The rows go through OnDisable, so hiding the panel by other means clears them too.
    gameObject().SetActive(false);
}

void InventoryFullPanel::OnDisable() {
    ClearEntries();
}

void InventoryFullPanel::ClearEntries() {
    for (const engine::Ref<AdditionalEntryPrefab>& row : _entries) {
        if (AdditionalEntryPrefab* found = row.Get()) {
            engine::GameObject::Destroy(found->gameObject());
        }
    }
    _entries.clear();
}

} // namespace varmo
