#pragma once

#include "game/model/DressEntry.h"
#include "game/model/EventDressEntry.h"

#include <vector>

namespace varmo {

class ContentNode;

// The dresses of a book's shop or of one chapter, and the chapter's event dress sets.
struct DressData {
    std::vector<DressEntry> dressesSet;
    std::vector<EventDressEntry> eDressesSet;
};

// JSON form: an object with "dressesSet", "eDressesSet".
void ReadContent(const ContentNode& node, DressData& target);

} // namespace varmo
