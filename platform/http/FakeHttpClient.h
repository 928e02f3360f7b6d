#pragma once

#include "platform/http/HttpClient.h"

#include <functional>
#include <vector>

namespace platform {

// An HTTP client for tests of code that sends requests: it keeps every request and answers each through the
// handler the test sets, which can answer at once, after a delay or never (a task it completes later).
// Without a handler every request fails as if the network were down.
class FakeHttpClient : public HttpClient {
public:
    using Handler = std::function<engine::Task<HttpResponse>(HttpRequest)>;

    void SetHandler(Handler handler) { _handler = std::move(handler); }
    const std::vector<HttpRequest>& Requests() const { return _requests; }

    engine::Task<HttpResponse> Send(HttpRequest request) override;

private:
    Handler _handler;
    std::vector<HttpRequest> _requests;
};

} // namespace platform
