#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/model/InventoryItem.h"
#include "game/model/KnowledgeEntryItem.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace varmo {

class AdditionalEntryPrefab;

// The detail panel of an item or a knowledge entry: its big picture, name, sub-header and description,
// and one row per additional entry. Of a knowledge entry only the learnt parts are shown; the others show
// a placeholder. Hiding the panel removes its rows.
class InventoryFullPanel : public engine::Behaviour {
public:
    struct Fields {
        engine::Ref<engine::Image> _illustration;
        engine::Ref<engine::Text> _header;
        engine::Ref<engine::Text> _label;
        engine::Ref<engine::Text> _description;
        engine::Ref<engine::GameObject> _falseDescription;
        engine::Ref<engine::GameObject> _entryPlace;
        // Builds one additional row under the place.
        std::function<AdditionalEntryPrefab&(engine::GameObject& place)> _entryPrefab;
    };

    InventoryFullPanel(engine::GameObject& owner, Fields fields);

    // Which parts of a knowledge entry its record value has learnt: element 0 the main description, element
    // k + 1 additional entry k. A value wider than the entry keeps its parts in the lowest bits.
    static std::vector<bool> KnowledgeParts(int value, int additionalEntries);

    // Shows an item, every part learnt.
    void SetData(const InventoryItem& item);
    // Shows a knowledge entry with the parts its record value has learnt.
    void SetData(const KnowledgeEntryItem& entry, int value);
    // Bound to the close button.
    void Close();

    const std::vector<engine::Ref<AdditionalEntryPrefab>>& Entries() const { return _entries; }

    void OnDisable() override;

private:
    void Show(const std::string& sprite, const std::string& header, const std::string& label,
              const std::string& description, bool descriptionLearnt,
              const std::vector<AdditionalEntry>& additional, const std::vector<bool>& learnt);
    void ClearEntries();

    Fields _fields;
    std::vector<engine::Ref<AdditionalEntryPrefab>> _entries;
};

} // namespace varmo
