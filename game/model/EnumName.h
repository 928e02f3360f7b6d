#pragma once

#include <string_view>

namespace varmo {

// One value of a content enumeration with the name content may use for it. Each enumeration header offers
// `EnumNames(E)` returning its table; the content reader accepts either the number or the name.
template <class E> struct EnumName {
    E value;
    std::string_view name;
};

} // namespace varmo
