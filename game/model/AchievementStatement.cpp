/*
 * Decides whether one unlock condition holds by asking the facade for the reader's current state.
 * The type selects how the text in progress is read: as a number for invited friends and items, or
 * as an achievement id for completion. For items, info names the record entry that holds the list.
 */
#include "game/model/AchievementStatement.h"

#include "engine/core/Log.h"
#include "game/backend/DatabaseValue.h"
#include "game/backend/IAchievementFacade.h"
#include "game/model/ContentNode.h"

#include <algorithm>
#include <vector>

namespace varmo {

namespace {

// Wrapped as a JSON string so that the text goes through DatabaseValue's own integer conversion.
int Threshold(const std::string& progress) {
    return DatabaseValue::ToInteger(nlohmann::json(progress));
}

} // namespace

bool AchievementStatement::CheckStatement(const IAchievementFacade& facade) const {
    switch (type) {
    case AchievementStatementType::setup:
        return true;
    case AchievementStatementType::registrate:
        return facade.IsAuthorized();
    case AchievementStatementType::inviteFriends: {
        const int threshold = Threshold(progress);
        const std::optional<int> invitees = facade.GetRefferals();
        // An unknown count does not hold, even against a threshold of 0. A known one may equal the
        // threshold: 3 friends satisfy 3.
        return invitees && *invitees >= threshold;
    }
    case AchievementStatementType::completion: {
        const std::vector<Achievement>& achievements = facade.GetAchievements();
        const auto named =
            std::find_if(achievements.begin(), achievements.end(),
                         [this](const Achievement& achievement) { return achievement.id == progress; });
        if (named == achievements.end()) {
            engine::Log::Warning("varmo - a completion condition names the unknown achievement " + progress);
            return false;
        }
        // Both Unlocked and Received count, so claiming the reward does not undo the condition.
        return named->state != AchievementState::Locked;
    }
    case AchievementStatementType::itemObtained:
        return CountItems(facade, info, Threshold(progress));
    case AchievementStatementType::nodePlayed:
        return false;
    }
    return false;
}

bool AchievementStatement::CountItems(const IAchievementFacade& facade, const std::string& entryName,
                                      int threshold) const {
    std::vector<int> items;
    facade.GetDatabaseEntry(entryName, items);
    // Non-zero elements are counted, not summed, and the count has to exceed the threshold. With
    // threshold 2, the list 1, 0, 3 counts 2 and does not hold, while 1, 1, 3 counts 3 and holds.
    const auto obtained = std::count_if(items.begin(), items.end(), [](int item) { return item != 0; });
    return obtained > threshold;
}

void ReadContent(const ContentNode& node, AchievementStatement& target) {
    node.Read("type", target.type);
    // Conditions such as setup and registrate use neither progress nor info, so content may leave
    // both out.
    node.ReadOptional("progress", target.progress);
    node.ReadOptional("info", target.info);
}

} // namespace varmo
