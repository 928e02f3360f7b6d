#pragma once

#include "game/model/Achievement.h"

#include <vector>

namespace varmo {

class ContentNode;

// The achievement catalogue (the content asset "AchievementData").
struct AchievementData {
    std::vector<Achievement> achievements;
};

// JSON form: an object with "achievements".
void ReadContent(const ContentNode& node, AchievementData& target);

} // namespace varmo
