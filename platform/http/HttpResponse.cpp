/*
 * Supplies the helpers around a response value: the text for a result, the header lookup, and the
 * value that stands for an exchange without an answer.
 */
#include "platform/http/HttpResponse.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace platform {

namespace {
// Texts of different length compare unequal. The parameters are unsigned char because std::tolower
// is undefined for negative values other than EOF.
bool EqualIgnoringCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(
        left, right, [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}
} // namespace

std::string_view HttpResultName(HttpResult result) {
    switch (result) {
    case HttpResult::Success:
        return "Success";
    case HttpResult::ConnectionError:
        return "ConnectionError";
    case HttpResult::ProtocolError:
        return "ProtocolError";
    }
    // Reached only by a value that is none of the enumerators.
    return "ConnectionError";
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const HttpHeader& header : headers) {
        if (EqualIgnoringCase(header.name, name)) {
            return header.value;
        }
    }
    return std::nullopt;
}

// status keeps its default 0, and body and headers stay empty.
HttpResponse HttpResponse::ConnectionFailure(std::string error) {
    HttpResponse response;
    response.result = HttpResult::ConnectionError;
    response.error = std::move(error);
    return response;
}

} // namespace platform
