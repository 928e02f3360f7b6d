#pragma once

#include "game/model/TriggerOption.h"

#include <vector>

namespace varmo {

class ContentNode;

// One branch of the complex trigger node; it matches when every condition in it matches.
struct ForkOption {
    std::vector<TriggerOption> fork;
};

// JSON form: an object with "fork".
void ReadContent(const ContentNode& node, ForkOption& target);

} // namespace varmo
