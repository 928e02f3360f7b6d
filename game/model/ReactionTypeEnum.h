#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// What the reaction strip's icon stands for: nothing, an emoji, or a stat of the main character, a plain or a
// customisable non-player character.
enum class ReactionTypeEnum { None = 0, Emoji = 1, HeroStat = 2, NpcStat = 3, CnpcStat = 4 };

constexpr std::array<EnumName<ReactionTypeEnum>, 5> EnumNames(ReactionTypeEnum) {
    return {{
        {ReactionTypeEnum::None, "None"},
        {ReactionTypeEnum::Emoji, "Emoji"},
        {ReactionTypeEnum::HeroStat, "HeroStat"},
        {ReactionTypeEnum::NpcStat, "NpcStat"},
        {ReactionTypeEnum::CnpcStat, "CnpcStat"},
    }};
}

} // namespace varmo
