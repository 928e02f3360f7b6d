#pragma once

#include <concepts>
#include <ostream>
#include <string_view>

namespace testsupport {

// GoogleTest prints a test's parameter with a PrintTo found beside the parameter's type, and otherwise as raw
// bytes. A row of a table of cases that has a name is printed as its name: bring this in beside the row's
// type with `using testsupport::PrintTo;`.
template <class Row>
requires requires(const Row& row) {
    { row.name } -> std::convertible_to<std::string_view>;
}
void PrintTo(const Row& row, std::ostream* out) {
    *out << std::string_view(row.name);
}

} // namespace testsupport
