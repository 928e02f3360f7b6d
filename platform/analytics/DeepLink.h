#pragma once

#include "platform/http/UrlQuery.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class DeepLinkStatus { Found, NotFound, Error };

// A link the program was opened with, as the attribution service hands it to its listener: the status,
// whether it came deferred (after an install) or directly, and the values of its query.
class DeepLink {
public:
    // Found with the query's values for an address with a scheme ("varmo://invite?campaign=..."); Error for
    // text that is not an address. The first of two values with the same name stands.
    static DeepLink Parse(std::string_view url);

    DeepLinkStatus Status() const { return _status; }
    bool IsDeferred() const { return _deferred; }
    const std::string& Url() const { return _url; }
    const UrlQuery::Parameters& Values() const { return _values; }
    std::optional<std::string> Value(std::string_view name) const;

private:
    DeepLinkStatus _status = DeepLinkStatus::NotFound;
    bool _deferred = false;
    std::string _url;
    UrlQuery::Parameters _values;
};

} // namespace platform
