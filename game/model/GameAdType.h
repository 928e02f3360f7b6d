#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The kind of an ad break in a chapter: the first two move straight on, AdSponsorsPopUp offers the
// sponsors' video for a crystal bonus. The value 1 has no name.
enum class GameAdType { OnlyAd = 0, Unnamed = 1, AdSponsorsPopUp = 2 };

// Content writes the unnamed value as the number 1.
constexpr std::array<EnumName<GameAdType>, 3> EnumNames(GameAdType) {
    return {{{GameAdType::OnlyAd, "OnlyAd"},
             {GameAdType::Unnamed, "1"},
             {GameAdType::AdSponsorsPopUp, "AdSponsorsPopUp"}}};
}

} // namespace varmo
