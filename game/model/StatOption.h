#pragma once

#include "game/model/StatTypeEnum.h"

#include <string>

namespace varmo {

class ContentNode;

// One stat compared by a stat node: statType picks the per-book list, statId the position in it.
struct StatOption {
    int statId = 0;
    std::string statName; // the author's label
    StatTypeEnum statType = StatTypeEnum::Hero;
};

// JSON form: an object with "statId", "statName", "statType".
void ReadContent(const ContentNode& node, StatOption& target);

} // namespace varmo
