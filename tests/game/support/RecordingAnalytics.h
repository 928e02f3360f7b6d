#pragma once

#include "game/backend/IAnalytics.h"

#include <string>
#include <utility>
#include <vector>

namespace varmo::test {

// Keeps every analytics event the back end sent, in order.
class RecordingAnalytics : public IAnalytics {
public:
    struct SentEvent {
        AnalyticEventType type;
        std::vector<std::string> values;
    };

    void SendAnalyticEvent(AnalyticEventType type, std::vector<std::string> values) override {
        sent.push_back({type, std::move(values)});
    }
    // Sent once the test lets the events go (delivered), as an unidentified reader's queue is held.
    engine::Task<bool> SendAnalyticEventAsync(AnalyticEventType type,
                                              std::vector<std::string> values) override {
        SendAnalyticEvent(type, std::move(values));
        return engine::Task<bool>::FromResult(delivered);
    }

    bool delivered = true;
    std::vector<SentEvent> sent;
};

} // namespace varmo::test
