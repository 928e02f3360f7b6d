#pragma once

#include "engine/async/Task.h"
#include "game/model/AchievementState.h"
#include "game/model/AchievementStatement.h"

#include <string>
#include <vector>

namespace varmo {

class ContentNode;
class IAchievementFacade;

// A goal of the reader (finish the set-up, start a book, invite friends...): its catalogue entry, and in the
// user's table its live state. The rewards here are only shown; the amounts paid come from the hosted price
// table, so they change without a new build.
struct Achievement {
    std::string name;        // translation key
    std::string id;          // key in the table, the user's node and the price table
    std::string description; // translation key
    AchievementState state = AchievementState::Locked;
    std::string sprite; // sprite key
    // All must hold for the achievement to unlock; with none it unlocks only by id.
    std::vector<AchievementStatement> statements;
    int crystalReward = 0;
    int lampReward = 0;

    // Unlocks a Locked achievement through the facade when every statement holds; completes at once
    // otherwise. Evaluates the statements in order, stopping at the first that does not hold, and throws
    // what a statement throws.
    engine::Task<> CheckStatements(IAchievementFacade& facade) const;
};

// JSON form: an object with "name", "id", "description", "sprite", "statements", "crystalReward",
// "lampReward" and optionally "state".
void ReadContent(const ContentNode& node, Achievement& target);

} // namespace varmo
