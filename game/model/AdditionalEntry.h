#pragma once

#include <string>

namespace varmo {

class ContentNode;

// An extra paragraph of an inventory or knowledge row.
struct AdditionalEntry {
    std::string header;
    std::string description;
};

// JSON form: an object with "header", "description".
void ReadContent(const ContentNode& node, AdditionalEntry& target);

} // namespace varmo
