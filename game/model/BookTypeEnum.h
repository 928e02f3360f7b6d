#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// How the catalogue presents a book; filled from the hosted rules, Soon hides the read button.
enum class BookTypeEnum { Normal = 0, New = 1, Pro = 2, Soon = 3 };

// The names content may use for BookTypeEnum values.
constexpr std::array<EnumName<BookTypeEnum>, 4> EnumNames(BookTypeEnum) {
    return {{
        {BookTypeEnum::Normal, "Normal"},
        {BookTypeEnum::New, "New"},
        {BookTypeEnum::Pro, "Pro"},
        {BookTypeEnum::Soon, "Soon"},
    }};
}

} // namespace varmo
