/*
 * Records a request before answering it, so Requests() also holds those that got the no-handler
 * failure.
 */
#include "platform/http/FakeHttpClient.h"

#include <utility>

namespace platform {

engine::Task<HttpResponse> FakeHttpClient::Send(HttpRequest request) {
    // Stored as a copy, because the handler receives the original by move.
    _requests.push_back(request);
    if (!_handler) {
        return engine::Task<HttpResponse>::FromResult(HttpResponse::ConnectionFailure("no handler is set"));
    }
    return _handler(std::move(request));
}

} // namespace platform
