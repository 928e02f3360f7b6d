#pragma once

#include "game/model/SkinEntry.h"

#include <vector>

namespace varmo {

class ContentNode;

// The skins of a book's shop or of one chapter.
struct SkinData {
    std::vector<SkinEntry> skinsSet;
};

// JSON form: an object with "skinsSet".
void ReadContent(const ContentNode& node, SkinData& target);

} // namespace varmo
