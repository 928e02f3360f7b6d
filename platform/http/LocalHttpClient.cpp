/*
 * Runs each request on a detached worker thread and brings the response back through the
 * main-thread queue. Send registers an Exchange under a fresh id, the worker fills the shared
 * Transfer, and the posted callback has Finish complete the caller's task. The exchange map is
 * used on the main thread only, so it needs no lock; the worker works on the Transfer and its own
 * copies of the request and target.
 */
#include "platform/http/LocalHttpClient.h"

#include "engine/async/CompletionSource.h"
#include "platform/http/HttpUrl.h"

#include <chrono>
#include <cmath>
#include <fmt/format.h>
#include <httplib.h>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

namespace platform {

namespace {

// What a worker thread shares with the main thread. It holds no engine state, so whichever side lets go of
// it last may destroy it on its own thread.
struct Transfer {
    explicit Transfer(const std::string& origin) : client(origin) {}

    httplib::Client client;
    // Written by the worker before it posts and read by the main thread in the posted callback, so
    // the two never use it at once.
    HttpResponse response;
};

// Splits the seconds into the whole and microsecond parts the library takes: 2.5 becomes 2 and
// 500000. The limit applies to each phase separately, so a whole exchange can last longer than the
// given time.
void SetTimeouts(httplib::Client& client, double seconds) {
    double whole = std::floor(seconds);
    auto wholeSeconds = static_cast<time_t>(whole);
    auto microseconds = static_cast<time_t>((seconds - whole) * 1e6);
    client.set_connection_timeout(wholeSeconds, microseconds);
    client.set_read_timeout(wholeSeconds, microseconds);
    client.set_write_timeout(wholeSeconds, microseconds);
}

httplib::Request ToLibraryRequest(const HttpRequest& request, const std::string& target) {
    httplib::Request outgoing;
    outgoing.method = request.method == HttpMethod::Post ? "POST" : "GET";
    outgoing.path = target;
    for (const HttpHeader& header : request.headers) {
        outgoing.headers.emplace(header.name, header.value);
    }
    outgoing.body = request.body;
    return outgoing;
}

// Blocks the calling thread until the exchange ends, so it belongs on the worker. It turns both
// outcomes of the library into an HttpResponse.
HttpResponse Perform(httplib::Client& client, const HttpRequest& request, const std::string& target) {
    auto started = std::chrono::steady_clock::now();
    httplib::Result result = client.send(ToLibraryRequest(request, target));
    if (!result) {
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::string reason = httplib::to_string(result.error());
        // The library's error does not always say that time ran out, so the clock decides: with a
        // limit of 3 s, a failure after 3.1 s is reported as timed out, one after 0.1 s by its
        // plain reason. A cancelled request is never called a time-out.
        if (result.error() != httplib::Error::Canceled && elapsed >= request.timeoutSeconds) {
            return HttpResponse::ConnectionFailure(
                fmt::format("timed out after {0} s ({1})", request.timeoutSeconds, reason));
        }
        return HttpResponse::ConnectionFailure(reason);
    }
    HttpResponse response;
    response.status = result->status;
    // 404 and 500 become ProtocolError but keep their status, body and headers; 204 is a Success.
    response.result = result->status >= 400 ? HttpResult::ProtocolError : HttpResult::Success;
    response.body = std::move(result->body);
    for (const auto& [name, value] : result->headers) {
        response.headers.push_back({name, value});
    }
    return response;
}

} // namespace

// A request in flight as the main thread sees it: the completion its caller awaits and the transfer to stop
// when the client goes.
class LocalHttpClient::Exchange {
public:
    engine::CompletionSource<HttpResponse> completion;
    std::shared_ptr<Transfer> transfer;
};

// Without a queue no response could return to the main thread, so a null one is refused here
// instead of at the first request.
LocalHttpClient::LocalHttpClient(std::shared_ptr<engine::MainThreadQueue> mainThread)
    : _mainThread(std::move(mainThread)) {
    if (!_mainThread) {
        throw std::logic_error("the HTTP client needs the main-thread queue of a running application");
    }
}

LocalHttpClient::~LocalHttpClient() {
    for (auto& [id, exchange] : _exchanges) {
        // Makes a blocked send return early. The worker shares ownership of the Transfer, so it
        // can still finish with it after the map is gone.
        exchange.transfer->client.stop();
    }
}

engine::Task<HttpResponse> LocalHttpClient::Send(HttpRequest request) {
    std::optional<HttpUrl> url = HttpUrl::Parse(request.url);
    if (!url) {
        return engine::Task<HttpResponse>::FromResult(HttpResponse::ConnectionFailure(
            fmt::format("\"{0}\" is not an http or https address", request.url)));
    }
    auto transfer = std::make_shared<Transfer>(url->origin);
    SetTimeouts(transfer->client, request.timeoutSeconds);
    // Redirects are followed inside the library, so the caller sees the answer at the end of the
    // chain.
    transfer->client.set_follow_location(true);

    std::uint64_t id = _nextId++;
    // References into a std::map survive later insertions, so this one holds until its own entry
    // is erased.
    Exchange& exchange = _exchanges[id];
    exchange.transfer = transfer;
    engine::Task<HttpResponse> task = exchange.completion.GetTask();

    // The worker carries this but does not use it; only the posted callback does, after checking
    // the owner token on the main thread. Holding the queue by shared pointer keeps it alive for a
    // worker that outlasts the client.
    auto work = [transfer, request = std::move(request), target = url->target, mainThread = _mainThread,
                 owner = LifetimeToken(), this, id] {
        transfer->response = Perform(transfer->client, request, target);
        mainThread->Post([transfer, owner, this, id] {
            if (!owner.expired()) {
                Finish(id, std::move(transfer->response));
            }
        });
    };
    try {
        // std::thread throws std::system_error when no thread can be started. The entry is then
        // removed, as nothing would ever finish it, and the caller gets a completed failure
        // instead.
        std::thread(std::move(work)).detach();
    } catch (const std::system_error& error) {
        _exchanges.erase(id);
        return engine::Task<HttpResponse>::FromResult(HttpResponse::ConnectionFailure(
            fmt::format("no worker thread for the request: {0}", error.what())));
    }
    return task;
}

void LocalHttpClient::Finish(std::uint64_t id, HttpResponse response) {
    auto found = _exchanges.find(id);
    if (found == _exchanges.end()) {
        return;
    }
    // The completion is copied out and the entry erased before the result is set, so this method
    // touches no member once code waiting on the task may run.
    engine::CompletionSource<HttpResponse> completion = found->second.completion;
    _exchanges.erase(found);
    completion.TrySetResult(std::move(response));
}

} // namespace platform
