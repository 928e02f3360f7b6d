#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// How a look item is paid for: only Crystal items are bought, Free and Money items count as owned.
enum class Currency { Free = 0, Crystal = 1, Money = 2 };

// The names content may use for Currency values.
constexpr std::array<EnumName<Currency>, 3> EnumNames(Currency) {
    return {{
        {Currency::Free, "Free"},
        {Currency::Crystal, "Crystal"},
        {Currency::Money, "Money"},
    }};
}

} // namespace varmo
