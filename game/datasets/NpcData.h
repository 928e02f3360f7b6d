#pragma once

#include "game/model/NpcEntry.h"

#include <vector>

namespace varmo {

class ContentNode;

// The non-player characters of one chapter: plain ones and customisable ones.
struct NpcData {
    std::vector<NpcEntry> npcSet;
    std::vector<NpcEntry> cnpcSet;
};

// JSON form: an object with "npcSet", "cnpcSet".
void ReadContent(const ContentNode& node, NpcData& target);

} // namespace varmo
