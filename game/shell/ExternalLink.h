#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace engine {
class GameObject;
}

namespace varmo {

// Opens an address in the system browser (the links of the settings and profile screens).
class ExternalLink : public engine::Behaviour {
public:
    using engine::Behaviour::Behaviour;

    // An empty address is logged and nothing opens.
    void FollowUrl(const std::string& url);
};

} // namespace varmo
