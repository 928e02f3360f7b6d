#pragma once

#include <string>

namespace varmo {

class ContentNode;

// An extra paragraph of an item or knowledge card.
struct InfoEntry {
    std::string header;
    std::string description;
};

// JSON form: an object with "header", "description".
void ReadContent(const ContentNode& node, InfoEntry& target);

} // namespace varmo
