#pragma once

#include "game/model/AccessoryEntry.h"
#include "game/model/EventAccessoryEntry.h"

#include <vector>

namespace varmo {

class ContentNode;

// The accessories of a book's shop or of one chapter, and the chapter's event accessory sets.
struct AccessoriesData {
    std::vector<AccessoryEntry> accessoriesSet;
    std::vector<EventAccessoryEntry> eAccessoriesSet;
};

// JSON form: an object with "accessoriesSet", "eAccessoriesSet".
void ReadContent(const ContentNode& node, AccessoriesData& target);

} // namespace varmo
