#pragma once

#include "engine/async/Task.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

namespace platform {

// Sends HTTP requests for the game (server time, story-card files, the connectivity check).
// The task completes on the main thread; network failures and error statuses arrive as the response's
// result, never as an exception. Main thread only.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    virtual engine::Task<HttpResponse> Send(HttpRequest request) = 0;
};

} // namespace platform
