/*
 * Turns link text into a DeepLink: the scheme check and a scan for blanks decide between Found and
 * Error, and only a Found link gets values from its query.
 */
#include "platform/analytics/DeepLink.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// RFC 3986: a scheme is a letter followed by letters, digits, "+", "-" or ".", and ends at ":".
bool HasScheme(std::string_view url) {
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) {
        return false;
    }
    return std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon),
                       [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

} // namespace

DeepLink DeepLink::Parse(std::string_view url) {
    DeepLink link;
    link._url = std::string(url);
    // Rejects spaces and control characters; comparing as unsigned char lets bytes above 127
    // through.
    if (!HasScheme(url) || std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' '; })) {
        link._status = DeepLinkStatus::Error;
        return link;
    }
    link._status = DeepLinkStatus::Found;
    std::string_view withoutFragment = url.substr(0, url.find('#'));
    std::size_t question = withoutFragment.find('?');
    if (question == std::string_view::npos) {
        return link;
    }
    for (auto& [name, value] : UrlQuery::Parse(withoutFragment.substr(question + 1))) {
        // Value searches what is already stored, so this check must come before name is moved
        // from.
        if (!link.Value(name)) {
            link._values.emplace_back(std::move(name), std::move(value));
        }
    }
    return link;
}

std::optional<std::string> DeepLink::Value(std::string_view name) const {
    for (const auto& [candidate, value] : _values) {
        if (candidate == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace platform
