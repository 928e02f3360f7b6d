#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace varmo {

// The integer the whole text spells in decimal (an optional "-", then digits, nothing else), or none when the
// text is empty, holds anything else or does not fit the type. The one strict reader of stored numbers.
template <class Integer> std::optional<Integer> ParseWholeNumber(std::string_view text) {
    Integer number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return number;
}

} // namespace varmo
