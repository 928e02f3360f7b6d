#pragma once

#include <string>
#include <vector>

namespace varmo {

class ContentNode;

// One stat of a book's main character; id is its position in the per-book "mcStats" list of the user record.
// Pictures are content keys.
struct McStat {
    std::string name;
    int id = 0;
    int value = 0;          // carried by the content, not read at run time
    int chapterVisible = 0; // shown from this chapter on
    std::string visualName;
    std::string description;
    std::string icon;                      // sprite key
    std::vector<std::string> mcStatSprite; // sprite keys of the stat's card
};

// JSON form: an object with "name", "id", "value", "chapterVisible", "visualName", "description", "icon",
// "mcStatSprite".
void ReadContent(const ContentNode& node, McStat& target);

} // namespace varmo
