#pragma once

#include <string_view>

namespace varmo {

// The crystals a watched rewarded video pays, at an ad break of a chapter and at the ad crystal button of
// the home screen. A stored setting, so that it can be tuned without a new build.
class AdBonus {
public:
    static constexpr std::string_view Setting = "ad_bonus_crystals";
    static constexpr int DefaultCrystals = 5;

    // The setting's value; the default when it is missing or not above 0.
    static int Crystals();
};

} // namespace varmo
