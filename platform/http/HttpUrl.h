#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An http or https address split the way the HTTP library takes it: the origin it connects to and the
// target it asks for. Anything else (another scheme, no host, blanks) is not an address we send to.
struct HttpUrl {
    // "http://host:port" or "https://host", scheme in lower case.
    std::string origin;
    // "/path?query", "/" when the address names no path; the fragment is dropped.
    std::string target;

    static std::optional<HttpUrl> Parse(std::string_view url);
};

} // namespace platform
