#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/model/AdditionalEntry.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace varmo {

// One additional row of the detail panel: its header, and its description or, while it is not learnt, the
// placeholder in its place.
class AdditionalEntryPrefab : public engine::Behaviour {
public:
    struct Fields {
        engine::Ref<engine::Text> _header;
        engine::Ref<engine::Text> _description;
        engine::Ref<engine::GameObject> _falseDescription;
    };

    AdditionalEntryPrefab(engine::GameObject& owner, Fields fields);

    void SetData(const AdditionalEntry& entry, bool learnt);

private:
    Fields _fields;
};

} // namespace varmo
