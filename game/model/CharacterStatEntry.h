#pragma once

#include "game/model/NamedEntry.h"

#include <string>
#include <vector>

namespace varmo {

class ContentNode;

// A character stat carried by a book's content; nothing reads it at run time. Pictures are content keys.
struct CharacterStatEntry : NamedEntry {
    std::string visualName;
    std::string description;
    std::string icon;                      // sprite key
    std::vector<std::string> mcStatSprite; // sprite keys
    int value = 0;
    int chapterVisible = 0;
};

// JSON form: an object with the members of NamedEntry and "visualName", "description", "icon",
// "mcStatSprite", "value", "chapterVisible".
void ReadContent(const ContentNode& node, CharacterStatEntry& target);

} // namespace varmo
