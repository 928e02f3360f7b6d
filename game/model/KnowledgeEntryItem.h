#pragma once

#include "game/model/AdditionalEntry.h"

#include <string>
#include <vector>

namespace varmo {

class ContentNode;

// A knowledge row as the knowledge screen reads it; id is its position in the per-book "knowledge" list.
// Pictures are content keys.
struct KnowledgeEntryItem {
    std::string name;
    int id = 0;
    std::string bigSprite;  // sprite key
    std::string iconSprite; // sprite key
    std::string littleDescription;
    std::string bigDescription;
    std::string visualName;
    std::vector<AdditionalEntry> additionalEntries;
    std::string buttonText;
    std::string UIDescription;
};

// JSON form: an object with "name", "id", "bigSprite", "iconSprite", "littleDescription", "bigDescription",
// "visualName", "additionalEntries", "buttonText", "UIDescription".
void ReadContent(const ContentNode& node, KnowledgeEntryItem& target);

} // namespace varmo
