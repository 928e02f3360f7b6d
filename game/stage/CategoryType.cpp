/*
 * Finds a slot's log name by a linear search of the EnumNames table.
 */
#include "game/stage/CategoryType.h"

namespace varmo {

std::string_view CategoryName(CategoryType category) {
    for (const auto& entry : EnumNames(CategoryType{})) {
        if (entry.value == category) {
            return entry.name;
        }
    }
    return "unknown";
}

} // namespace varmo
