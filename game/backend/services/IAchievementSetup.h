#pragma once

#include "engine/async/Task.h"
#include "platform/database/DatabaseReference.h"

namespace varmo {

// The achievements as the sign-in service needs them after a provider sign-in: loading the new account's
// states. The achievement service plays this role.
class IAchievementSetup {
public:
    virtual ~IAchievementSetup() = default;

    // Loads the catalogue and the states stored under node (users/{uid}/achievements), then checks them.
    virtual engine::Task<> SetupAchievementsForUser(platform::DatabaseReference node) = 0;
};

} // namespace varmo
