/*
 * Settles connectivity in stages, cheapest first: the local network test, then whether a host is
 * configured, then one GET awaited from the HTTP client. A stage that settles the answer returns
 * without starting the next.
 */
#include "platform/http/HttpConnectivityCheck.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <string>
#include <utility>

namespace platform {

HttpConnectivityCheck::HttpConnectivityCheck(HttpClient& http, const SettingsStore& settings,
                                             std::function<bool()> networkUp)
    : _http(http), _settings(settings), _networkUp(std::move(networkUp)) {}

engine::Task<Connectivity> HttpConnectivityCheck::CheckAsync() {
    if (!_networkUp()) {
        co_return Connectivity::Offline;
    }
    // Read on every call, so a changed host setting applies from the next check.
    std::string host = _settings.GetString(HostSettingKey);
    if (host.empty()) {
        // The flag limits the warning to one per object, however often the check is repeated.
        if (!_missingHostLogged) {
            _missingHostLogged = true;
            engine::Log::Warning(
                fmt::format("varmo - no connectivity check host is set (setting \"{0}\")", HostSettingKey));
        }
        co_return Connectivity::Unknown;
    }
    while (!host.empty() && host.back() == '/') {
        host.pop_back();
    }
    // The task in a local: g++ 12 can mishandle temporaries inside a co_await expression.
    engine::Task<HttpResponse> reply =
        _http.Send(HttpRequest::Get(host + std::string(CheckPath), TimeoutSeconds));
    HttpResponse response = co_await reply;
    // Another success status, such as the 200 of a captive portal's login page, counts as Offline.
    co_return response.IsSuccess() && response.status == 204 ? Connectivity::Online : Connectivity::Offline;
}

} // namespace platform
