#pragma once

#include "platform/http/ConnectivityCheck.h"

namespace varmo::test {

// Answers the connectivity test with whatever the test set, and counts how often it was asked.
class FixedConnectivityCheck : public platform::ConnectivityCheck {
public:
    engine::Task<bool> IsOnline() override {
        ++checks;
        return engine::Task<bool>::FromResult(online);
    }

    bool online = true;
    int checks = 0;
};

} // namespace varmo::test
