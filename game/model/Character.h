#pragma once

#include <string>

namespace varmo {

class ContentNode;

// A character card of a book page; it stays locked while the reader's current chapter is below `chapter`.
// Pictures are content keys.
struct Character {
    std::string characterName;
    std::string characterImage; // texture key
    int chapter = 0;
};

// JSON form: an object with "characterName", "characterImage", "chapter".
void ReadContent(const ContentNode& node, Character& target);

} // namespace varmo
