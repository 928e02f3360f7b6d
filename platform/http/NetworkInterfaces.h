#pragma once

namespace platform {

// What the operating system says about the machine's network, before any request is tried.
class NetworkInterfaces {
public:
    // True when an interface other than loopback is up, running and has an IPv4 or IPv6 address.
    static bool AnyConnected();
};

} // namespace platform
