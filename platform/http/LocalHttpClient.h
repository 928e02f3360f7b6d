#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/async/MainThreadQueue.h"
#include "platform/http/HttpClient.h"

#include <cstdint>
#include <map>
#include <memory>

namespace platform {

// The HTTP client of the program: each request runs on a worker thread of its own (so a slow server-time
// request never holds up a connectivity check) and its response is posted back to the main thread.
// Destroying the client aborts the requests still running without waiting for them: their tasks are
// cancelled, and a worker that was still connecting ends on its own time-out, touching nothing of the client.
class LocalHttpClient : public HttpClient, private engine::AsyncOwner {
public:
    explicit LocalHttpClient(
        std::shared_ptr<engine::MainThreadQueue> mainThread = engine::MainThreadQueue::Current());
    ~LocalHttpClient() override;
    LocalHttpClient(const LocalHttpClient&) = delete;
    LocalHttpClient& operator=(const LocalHttpClient&) = delete;

    engine::Task<HttpResponse> Send(HttpRequest request) override;

private:
    class Exchange;

    void Finish(std::uint64_t id, HttpResponse response);

    std::shared_ptr<engine::MainThreadQueue> _mainThread;
    std::map<std::uint64_t, Exchange> _exchanges;
    std::uint64_t _nextId = 1;
};

} // namespace platform
