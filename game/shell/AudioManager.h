#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace varmo {

// The global sound setting: when created it mutes every sound or plays them at full volume, as the stored
// "sound" says (1, the default, is on).
class AudioManager : public engine::Behaviour {
public:
    using engine::Behaviour::Behaviour;

    static AudioManager& Create(engine::GameObject& parent);

    void Awake() override;
};

} // namespace varmo
