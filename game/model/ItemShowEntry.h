#pragma once

#include "game/model/InventoryEntry.h"

namespace varmo {

class ContentNode;

// An item-show entry of the newer entry family; content carries it, the pop-up reads ItemShowItem rows.
struct ItemShowEntry : InventoryEntry {};

// JSON form: an object with the members of InventoryEntry.
void ReadContent(const ContentNode& node, ItemShowEntry& target);

} // namespace varmo
