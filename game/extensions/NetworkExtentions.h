#pragma once

#include "engine/async/Task.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

namespace varmo {

// The one way the game sends an HTTP request (server time, story-card files): every request goes out with
// an explicit time-out, so a silent host can never leave a caller waiting for good.
class NetworkExtentions {
public:
    // Sends the prepared request with a time-out of timeoutSeconds. The response's IsSuccess() is false for
    // a connection error (refused, unreachable, timed out) and for an HTTP error status, true otherwise.
    static engine::Task<platform::HttpResponse>
    SendWebRequestAsync(platform::HttpClient& client, platform::HttpRequest request, int timeoutSeconds);
};

} // namespace varmo
