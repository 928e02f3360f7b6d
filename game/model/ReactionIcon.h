#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The emoji of the reaction strip, by position in its emoji list.
enum class ReactionIcon { Sad = 0, Angry = 1, Doubt = 2, Happy = 3, Love = 4, Gratitude = 5 };

constexpr std::array<EnumName<ReactionIcon>, 6> EnumNames(ReactionIcon) {
    return {{
        {ReactionIcon::Sad, "Sad"},
        {ReactionIcon::Angry, "Angry"},
        {ReactionIcon::Doubt, "Doubt"},
        {ReactionIcon::Happy, "Happy"},
        {ReactionIcon::Love, "Love"},
        {ReactionIcon::Gratitude, "Gratitude"},
    }};
}

} // namespace varmo
