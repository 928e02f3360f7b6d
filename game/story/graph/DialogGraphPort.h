#pragma once

#include "game/story/graph/DialogGraphLink.h"

#include <string>
#include <vector>

namespace varmo {

// One output port of a loaded node with its connections in authored order; moving on by the port takes
// the first of them.
struct DialogGraphPort {
    std::string name;
    std::vector<DialogGraphLink> links;
};

} // namespace varmo
