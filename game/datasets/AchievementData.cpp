/*
 * Fills the achievement catalogue from the single list in its JSON object.
 */
#include "game/datasets/AchievementData.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, AchievementData& target) {
    node.Read("achievements", target.achievements);
}

} // namespace varmo
