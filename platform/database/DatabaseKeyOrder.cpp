/*
 * Orders child keys by first trying to read each as a 32-bit integer, then comparing numbers as
 * numbers and the rest as text. Example order: "-1", "2", "10", "01", "a".
 */
#include "platform/database/DatabaseKeyOrder.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace platform {

namespace {

std::optional<std::int32_t> IntegerKey(std::string_view key) {
    const std::string_view digits = !key.empty() && key.front() == '-' ? key.substr(1) : key;
    // Leading zeros and "-0" are texts: parsing them as numbers would make two keys compare equal.
    if (digits.empty() || (digits.front() == '0' && (digits.size() > 1 || digits.size() != key.size()))) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    // Overflow and leftover characters both make the key a text: "2147483648" is out of range, and
    // "1a" stops before the end.
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (error != std::errc() || end != key.data() + key.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

bool DatabaseKeyOrder::operator()(std::string_view left, std::string_view right) const {
    const auto leftNumber = IntegerKey(left);
    const auto rightNumber = IntegerKey(right);
    if (leftNumber && rightNumber) {
        return *leftNumber < *rightNumber;
    }
    // Exactly one key is a number here, and it goes first.
    if (leftNumber || rightNumber) {
        return leftNumber.has_value();
    }
    return left < right;
}

} // namespace platform
