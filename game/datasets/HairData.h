#pragma once

#include "game/model/EventHairstyleEntry.h"
#include "game/model/HairstyleEntry.h"

#include <vector>

namespace varmo {

class ContentNode;

// The hairstyles of a book's shop or of one chapter, and the chapter's event hairstyle sets.
struct HairData {
    std::vector<HairstyleEntry> hairsSet;
    std::vector<EventHairstyleEntry> eHairsSet;
};

// JSON form: an object with "hairsSet", "eHairsSet".
void ReadContent(const ContentNode& node, HairData& target);

} // namespace varmo
