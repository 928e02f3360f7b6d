#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The five catalogue books that the daily quiz knows, by their catalogue position.
enum class BookIndexEnum { AmberGate = 0, GreyTide = 1, SilverOwl = 2, QuietHeir = 3, Almanac = 4 };

// The names content may use for BookIndexEnum values.
constexpr std::array<EnumName<BookIndexEnum>, 5> EnumNames(BookIndexEnum) {
    return {{
        {BookIndexEnum::AmberGate, "AmberGate"},
        {BookIndexEnum::GreyTide, "GreyTide"},
        {BookIndexEnum::SilverOwl, "SilverOwl"},
        {BookIndexEnum::QuietHeir, "QuietHeir"},
        {BookIndexEnum::Almanac, "Almanac"},
    }};
}

} // namespace varmo
