#pragma once

#include "game/model/AccessoryEntry.h"
#include "game/model/NamedEntry.h"

#include <vector>

namespace varmo {

class ContentNode;

// The accessories a story event offers; the per-book "eAPaid" element of the event flags which were taken.
struct EventAccessoryEntry : NamedEntry {
    std::vector<AccessoryEntry> accessories;
};

// JSON form: an object with the members of NamedEntry and "accessories".
void ReadContent(const ContentNode& node, EventAccessoryEntry& target);

} // namespace varmo
