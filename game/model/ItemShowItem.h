#pragma once

#include <string>

namespace varmo {

class ContentNode;

// A row of the item-show pop-up. Pictures are content keys.
struct ItemShowItem {
    std::string name;
    int id = 0;
    std::string sprite; // sprite key
    std::string visualName;
    std::string buttonText;
};

// JSON form: an object with "name", "id", "sprite", "visualName", "buttonText".
void ReadContent(const ContentNode& node, ItemShowItem& target);

} // namespace varmo
