#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace varmo {

// Counts the reader's entries into the home screen in the stored "rate_game", up to MostEntries, for the
// rate-the-app flow.
class EntryCounter : public engine::Behaviour {
public:
    static constexpr int MostEntries = 4;

    using engine::Behaviour::Behaviour;

    static EntryCounter& Create(engine::GameObject& parent);

    void Awake() override;
};

} // namespace varmo
