#pragma once

#include "game/model/StoriesType.h"

#include <string>

namespace varmo {

class ContentNode;

// A story-card type of the home screen: the card's title key, its kind and its icon (a content key).
struct StoriesItemType {
    std::string storiesName; // translation key of the title
    StoriesType storiesType = StoriesType::Reward;
    std::string spriteIcon; // sprite key
};

// JSON form: an object with "storiesName", "storiesType", "spriteIcon".
void ReadContent(const ContentNode& node, StoriesItemType& target);

} // namespace varmo
