#pragma once

#include "game/model/SpriteEntry.h"

#include <string>

namespace varmo {

class ContentNode;

// The shared part of inventory, knowledge and item-show entries: the picture, the shown name and the
// button caption.
struct InventoryEntry : SpriteEntry {
    std::string visualName;
    std::string buttonText;
};

// JSON form: an object with the members of SpriteEntry and "visualName", "buttonText".
void ReadContent(const ContentNode& node, InventoryEntry& target);

} // namespace varmo
