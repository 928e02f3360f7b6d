#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The panorama edge a background show starts from: LeftToRight starts at the left edge, RightToLeft at the
// right one.
enum class BackgroundShowingDirection { LeftToRight = 0, RightToLeft = 1 };

// The names content may use for BackgroundShowingDirection values.
constexpr std::array<EnumName<BackgroundShowingDirection>, 2> EnumNames(BackgroundShowingDirection) {
    return {{
        {BackgroundShowingDirection::LeftToRight, "LeftToRight"},
        {BackgroundShowingDirection::RightToLeft, "RightToLeft"},
    }};
}

} // namespace varmo
