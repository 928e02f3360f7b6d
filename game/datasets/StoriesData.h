#pragma once

#include "game/model/StoriesItemType.h"

#include <vector>

namespace varmo {

class ContentNode;

// The story-card types of the home screen (the catalogue "StoriesData").
struct StoriesData {
    std::vector<StoriesItemType> stories;
};

// JSON form: an object with "stories".
void ReadContent(const ContentNode& node, StoriesData& target);

} // namespace varmo
