#pragma once

#include "platform/http/HttpRequest.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How an exchange ended: Success covers every answer below 400; ProtocolError is an answer with an error
// status (400 and up); ConnectionError is no answer at all (refused, unreachable, timed out, bad address).
enum class HttpResult { Success, ConnectionError, ProtocolError };

// "Success", "ConnectionError" or "ProtocolError": the text the game reports a failed request with.
std::string_view HttpResultName(HttpResult result);

// The outcome of one request. A failed exchange is a value, never an exception, so callers branch on result.
struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    // 0 when no answer arrived.
    int status = 0;
    std::string body;
    std::vector<HttpHeader> headers;
    // Why no answer arrived; empty otherwise.
    std::string error;

    bool IsSuccess() const { return result == HttpResult::Success; }
    // The first header of that name, compared without regard to case as HTTP does.
    std::optional<std::string> Header(std::string_view name) const;

    static HttpResponse ConnectionFailure(std::string error);
};

} // namespace platform
