#pragma once

#include "game/model/HairstyleEntry.h"
#include "game/model/NamedEntry.h"

#include <vector>

namespace varmo {

class ContentNode;

// The hairstyles a story event offers; the per-book "eHPaid" element of the event flags which were taken.
struct EventHairstyleEntry : NamedEntry {
    std::vector<HairstyleEntry> hairs;
};

// JSON form: an object with the members of NamedEntry and "hairs".
void ReadContent(const ContentNode& node, EventHairstyleEntry& target);

} // namespace varmo
