#include "platform/http/HttpUrl.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// Matches bytes 0 to 32 and 127. Bytes from 128 up pass, which relies on the unsigned parameter.
bool HasBlankOrControl(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}
} // namespace

std::optional<HttpUrl> HttpUrl::Parse(std::string_view url) {
    std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || HasBlankOrControl(url)) {
        return std::nullopt;
    }
    std::string scheme = Lower(url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https") {
        return std::nullopt;
    }
    std::string_view rest = url.substr(schemeEnd + 3);
    std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    // An '@' would mean user information before the host, which is refused rather than stripped.
    if (authority.empty() || authority.find('@') != std::string_view::npos) {
        return std::nullopt;
    }
    // substr throws when it starts at npos, so an address that ends with its host is handled
    // apart.
    std::string_view target = authorityEnd == std::string_view::npos ? "" : rest.substr(authorityEnd);
    target = target.substr(0, target.find('#'));

    HttpUrl parsed;
    parsed.origin = scheme + "://" + std::string(authority);
    // A target that is empty or starts with '?' gets a leading slash, as a request line needs one.
    parsed.target = target.empty() || target.front() != '/' ? "/" + std::string(target) : std::string(target);
    return parsed;
}

} // namespace platform
