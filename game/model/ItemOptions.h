#pragma once

#include <string>

namespace varmo {

class ContentNode;

// One item offered by the item-giving node: its position in the chapter inventory rows and how many are
// given.
struct ItemOptions {
    int itemId = 0;
    std::string itemName; // the author's label
    int quantity = 0;
};

// JSON form: an object with "itemId", "itemName", "quantity".
void ReadContent(const ContentNode& node, ItemOptions& target);

} // namespace varmo
