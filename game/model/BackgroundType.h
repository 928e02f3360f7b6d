#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The shape of a background picture, which decides how the stage frames and pans it.
enum class BackgroundType { Wide = 0, Short = 1, Quadro = 2, Unknown = 3 };

// The names content may use for BackgroundType values.
constexpr std::array<EnumName<BackgroundType>, 4> EnumNames(BackgroundType) {
    return {{
        {BackgroundType::Wide, "Wide"},
        {BackgroundType::Short, "Short"},
        {BackgroundType::Quadro, "Quadro"},
        {BackgroundType::Unknown, "Unknown"},
    }};
}

} // namespace varmo
