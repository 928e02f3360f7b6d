#pragma once

#include "engine/async/Task.h"
#include "game/model/LoginTypeEnum.h"
#include "game/model/ReferralActionEnum.h"

namespace varmo {

// The referral program as the sign-in service needs it after a provider sign-in: its set-up for the new
// account and the record of the Authorization step. The referral service plays this role.
class IReferralSetup {
public:
    virtual ~IReferralSetup() = default;

    // Builds the referral state of the signed-in user for the way the user signed in.
    virtual engine::Task<> SetupReferralForAuthorizedUser(LoginTypeEnum loginType) = 0;
    // Records a step of the reader as an invitee (once per step).
    virtual engine::Task<> SetReferralAction(ReferralActionEnum action) = 0;
};

} // namespace varmo
