#pragma once

#include "game/model/InfoEntry.h"
#include "game/model/InventoryEntry.h"

#include <string>
#include <vector>

namespace varmo {

class ContentNode;

// A knowledge entry of the newer entry family; content carries it, the screens read KnowledgeEntryItem rows.
// Pictures are content keys.
struct KnowledgeEntry : InventoryEntry {
    std::string littleDescription;
    std::string bigDescription;
    std::string UIDescription;
    std::string iconSprite; // sprite key
    std::vector<InfoEntry> additionalEntries;
};

// JSON form: an object with the members of InventoryEntry and "littleDescription", "bigDescription",
// "UIDescription", "iconSprite", "additionalEntries".
void ReadContent(const ContentNode& node, KnowledgeEntry& target);

} // namespace varmo
