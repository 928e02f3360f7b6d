#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// Which stat screens a book has: main-character stats exist for OnlyMC and Both, relation stats
// for OnlyNpc and Both.
enum class BookStatsTypeEnum { None = 0, OnlyMC = 1, OnlyNpc = 2, Both = 3 };

// The names content may use for BookStatsTypeEnum values.
constexpr std::array<EnumName<BookStatsTypeEnum>, 4> EnumNames(BookStatsTypeEnum) {
    return {{
        {BookStatsTypeEnum::None, "None"},
        {BookStatsTypeEnum::OnlyMC, "OnlyMC"},
        {BookStatsTypeEnum::OnlyNpc, "OnlyNpc"},
        {BookStatsTypeEnum::Both, "Both"},
    }};
}

} // namespace varmo
