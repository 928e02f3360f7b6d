#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The ad kinds the game asks for: a load selects the kind of the same name; a show of anything but
// Rewarded shows the interstitial.
enum class AdvertisementType { Rewarded = 0, Interstitial = 1, Banner = 2 };

constexpr std::array<EnumName<AdvertisementType>, 3> EnumNames(AdvertisementType) {
    return {{{AdvertisementType::Rewarded, "Rewarded"},
             {AdvertisementType::Interstitial, "Interstitial"},
             {AdvertisementType::Banner, "Banner"}}};
}

} // namespace varmo
