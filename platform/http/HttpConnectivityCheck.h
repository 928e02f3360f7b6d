#pragma once

#include "engine/async/AsyncOwner.h"
#include "platform/http/ConnectivityCheck.h"
#include "platform/http/HttpClient.h"
#include "platform/settings/SettingsStore.h"

#include <functional>
#include <string_view>

namespace platform {

// The connectivity test: online when a network interface is up and a GET of "/generate_204" on the
// configured check host answers 204 within 3 seconds; offline when no network is up or the host does not
// answer so. The host is the setting HostSettingKey (an origin such as "https://check.example"); with none
// set the answer is Unknown, since there is nothing to ask.
class HttpConnectivityCheck : public ConnectivityCheck, public engine::AsyncOwner {
public:
    static constexpr std::string_view HostSettingKey = "connectivity_check_host";
    static constexpr std::string_view CheckPath = "/generate_204";
    static constexpr double TimeoutSeconds = 3.0;

    // networkUp answers at once whether any network is connected; when it says no, no request is made.
    HttpConnectivityCheck(HttpClient& http, const SettingsStore& settings, std::function<bool()> networkUp);

    engine::Task<Connectivity> CheckAsync() override;

private:
    HttpClient& _http;
    const SettingsStore& _settings;
    std::function<bool()> _networkUp;
    bool _missingHostLogged = false;
};

} // namespace platform
