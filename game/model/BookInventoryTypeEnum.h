#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// Which inventory screens a book has: the items screen for OnlyInventory and Both, the knowledge
// screen for OnlyDb and Both.
enum class BookInventoryTypeEnum { None = 0, OnlyInventory = 1, OnlyDb = 2, Both = 3 };

// The names content may use for BookInventoryTypeEnum values.
constexpr std::array<EnumName<BookInventoryTypeEnum>, 4> EnumNames(BookInventoryTypeEnum) {
    return {{
        {BookInventoryTypeEnum::None, "None"},
        {BookInventoryTypeEnum::OnlyInventory, "OnlyInventory"},
        {BookInventoryTypeEnum::OnlyDb, "OnlyDb"},
        {BookInventoryTypeEnum::Both, "Both"},
    }};
}

} // namespace varmo
