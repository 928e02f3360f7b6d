#pragma once

namespace varmo {

// The steps an invited reader takes that earn the inviter a reward; the value is the step's index in every
// referral action list (which has a fourth element, index 3, that no step sets).
enum class ReferralActionEnum { InstallVarmo = 0, Authorization = 1, StoryStarted = 2 };

} // namespace varmo
