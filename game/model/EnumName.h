#pragma once

#include <string_view>

namespace varmo {

// One value of a content enumeration with the name content may use for it. Each enumeration header offers
// `EnumNames(E)` returning its table; the content reader accepts either the number or the name.
template <class E> struct EnumName {
    E value;
    std::string_view name;
};

// The name of a value in its enumeration's table; "unknown" for a value the table lacks.
template <class E> std::string_view EnumValueName(E value) {
    for (const auto& entry : EnumNames(E{})) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return "unknown";
}

} // namespace varmo
