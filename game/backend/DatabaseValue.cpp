/*
 * Turns JSON values from the database into the text or int the game works with, taking a number
 * whether it was stored as an integer, a float or decimal text.
 */
#include "game/backend/DatabaseValue.h"

#include "game/extensions/FormatError.h"
#include "game/extensions/WholeNumber.h"

#include <cmath>
#include <limits>

namespace varmo {

namespace {

constexpr double IntMinimum = std::numeric_limits<int>::min();
constexpr double IntMaximum = std::numeric_limits<int>::max();

// The finite test is needed because trunc leaves infinity unchanged, so the comparison alone would
// accept it.
bool IsIntegral(double number) {
    return std::isfinite(number) && std::trunc(number) == number;
}

} // namespace

std::string DatabaseValue::ToText(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_null()) {
        return {};
    }
    // Another client may store 5 as 5.0; the record keeps integers in the invariant form.
    if (value.is_number_float() && IsIntegral(value.get<double>()) && std::abs(value.get<double>()) < 1e15) {
        return std::to_string(static_cast<long long>(value.get<double>()));
    }
    return value.dump();
}

int DatabaseValue::ToInteger(const nlohmann::json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        // The range is tested on the double before the cast, since casting a value outside int is
        // undefined: 5.0 gives 5, while 5.5 and 3000000000 reach the throw.
        if (IsIntegral(number) && number >= IntMinimum && number <= IntMaximum) {
            return static_cast<int>(number);
        }
    } else if (value.is_string()) {
        if (std::optional<int> number = ParseWholeNumber<int>(value.get_ref<const std::string&>())) {
            return *number;
        }
    }
    throw FormatError("not a 32-bit integer: " + value.dump());
}

} // namespace varmo
