#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The kinds of unlock condition an achievement can have.
enum class AchievementStatementType {
    setup = 0,
    registrate = 1,
    nodePlayed = 2,
    inviteFriends = 3,
    completion = 4,
    itemObtained = 5
};

// The names content may use for AchievementStatementType values.
constexpr std::array<EnumName<AchievementStatementType>, 6> EnumNames(AchievementStatementType) {
    return {{
        {AchievementStatementType::setup, "setup"},
        {AchievementStatementType::registrate, "registrate"},
        {AchievementStatementType::nodePlayed, "nodePlayed"},
        {AchievementStatementType::inviteFriends, "inviteFriends"},
        {AchievementStatementType::completion, "completion"},
        {AchievementStatementType::itemObtained, "itemObtained"},
    }};
}

} // namespace varmo
