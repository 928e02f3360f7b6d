#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Query strings of addresses we build (invite links) and read (deep links), in the form encoding that
// browsers use: "name=value" pairs joined by "&", "%XX" escapes, "+" read as a blank.
class UrlQuery {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // Pairs in the given order; every byte outside letters, digits and "-_.~" is escaped.
    static std::string Encode(const Parameters& parameters);
    // Pairs in the order they appear; a piece without "=" has an empty value, empty pieces are skipped,
    // and a "%" that does not start a valid escape stays as it is.
    static Parameters Parse(std::string_view query);

    static std::string PercentEncode(std::string_view text);
    static std::string PercentDecode(std::string_view text);
};

} // namespace platform
