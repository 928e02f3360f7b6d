#pragma once

#include "game/model/TriggerEntry.h"

#include <vector>

namespace varmo {

class ContentNode;

// The story flags of one chapter.
struct TriggerData {
    std::vector<TriggerEntry> triggerSet;
};

// JSON form: an object with "triggerSet".
void ReadContent(const ContentNode& node, TriggerData& target);

} // namespace varmo
