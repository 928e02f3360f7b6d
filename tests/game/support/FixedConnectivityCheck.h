#pragma once

#include "platform/http/ConnectivityCheck.h"

namespace varmo::test {

// Answers the connectivity test with whatever the test set, and counts how often it was asked.
class FixedConnectivityCheck : public platform::ConnectivityCheck {
public:
    engine::Task<platform::Connectivity> CheckAsync() override {
        ++checks;
        return engine::Task<platform::Connectivity>::FromResult(answer);
    }

    platform::Connectivity answer = platform::Connectivity::Online;
    int checks = 0;
};

} // namespace varmo::test
