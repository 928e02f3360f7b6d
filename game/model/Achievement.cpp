/*
 * Checks whether an achievement has earned its unlock and reads its catalogue entry from content.
 * The check changes nothing in the achievement itself and leaves the unlocking to the facade.
 */
#include "game/model/Achievement.h"

#include "game/backend/IAchievementFacade.h"
#include "game/model/ContentNode.h"

#include <algorithm>

namespace varmo {

engine::Task<> Achievement::CheckStatements(IAchievementFacade& facade) const {
    // The empty case needs its own test because all_of is true for an empty range, which would
    // unlock such an achievement at the first check. This is a plain function, not a coroutine, so
    // a statement's exception leaves the call itself and not the returned task.
    if (state != AchievementState::Locked || statements.empty()) {
        return engine::Task<>::Completed();
    }
    const bool allHold =
        std::all_of(statements.begin(), statements.end(), [&facade](const AchievementStatement& statement) {
            return statement.CheckStatement(facade);
        });
    // The unlock sets the state itself before it writes, so nothing here runs after the wait.
    return allHold ? facade.UnlockAchievementState(id) : engine::Task<>::Completed();
}

void ReadContent(const ContentNode& node, Achievement& target) {
    node.Read("name", target.name);
    node.Read("id", target.id);
    node.Read("description", target.description);
    node.ReadOptional("state", target.state);
    node.Read("sprite", target.sprite);
    node.Read("statements", target.statements);
    node.Read("crystalReward", target.crystalReward);
    node.Read("lampReward", target.lampReward);
}

} // namespace varmo
