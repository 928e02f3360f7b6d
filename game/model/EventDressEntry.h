#pragma once

#include "game/model/DressEntry.h"
#include "game/model/NamedEntry.h"

#include <vector>

namespace varmo {

class ContentNode;

// The dresses a story event offers; the per-book "eDPaid" element of the event flags which were taken.
struct EventDressEntry : NamedEntry {
    std::vector<DressEntry> dresses;
};

// JSON form: an object with the members of NamedEntry and "dresses".
void ReadContent(const ContentNode& node, EventDressEntry& target);

} // namespace varmo
