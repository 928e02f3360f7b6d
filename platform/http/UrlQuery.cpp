/*
 * Converts between name-value pairs and query text. Encode escapes names and values before joining
 * them, and Parse splits before decoding, so an escaped "&" or "=" inside a value never acts as a
 * separator. Names may repeat, since the pairs form a list.
 */
#include "platform/http/UrlQuery.h"

#include <cctype>

namespace platform {

namespace {
// Returns -1 for a character that is no hexadecimal digit, which PercentDecode uses to recognise
// an invalid escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}
} // namespace

std::string UrlQuery::Encode(const Parameters& parameters) {
    std::string query;
    for (const auto& [name, value] : parameters) {
        // The separator goes before every pair but the first: ("a b", "1&2") and ("c", "") give
        // "a%20b=1%262&c=".
        if (!query.empty()) {
            query += '&';
        }
        query += PercentEncode(name);
        query += '=';
        query += PercentEncode(value);
    }
    return query;
}

UrlQuery::Parameters UrlQuery::Parse(std::string_view query) {
    Parameters parameters;
    while (!query.empty()) {
        std::size_t end = query.find('&');
        std::string_view piece = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        if (piece.empty()) {
            continue;
        }
        // Only the first "=" separates, so "x=1=2" gives the name "x" and the value "1=2".
        std::size_t equals = piece.find('=');
        std::string_view name = piece.substr(0, equals);
        std::string_view value =
            equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1);
        parameters.emplace_back(PercentDecode(name), PercentDecode(value));
    }
    return parameters;
}

std::string UrlQuery::PercentEncode(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string encoded;
    // The unsigned type keeps the shift below from giving a negative index. Text is escaped byte
    // by byte: the UTF-8 bytes C3 A9 become "%C3%A9".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += digits[c >> 4];
            encoded += digits[c & 0x0f];
        }
    }
    return encoded;
}

std::string UrlQuery::PercentDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            // A literal plus survives a round trip because PercentEncode writes it as "%2B".
            decoded += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, a slash. The index then skips both digits, so decoded
            // output is never decoded again.
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

} // namespace platform
