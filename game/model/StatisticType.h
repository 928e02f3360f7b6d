#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The balance a currency node changes.
enum class StatisticType { Crystal = 0, Lamp = 1 };

// The names content may use for StatisticType values.
constexpr std::array<EnumName<StatisticType>, 2> EnumNames(StatisticType) {
    return {{
        {StatisticType::Crystal, "Crystal"},
        {StatisticType::Lamp, "Lamp"},
    }};
}

} // namespace varmo
