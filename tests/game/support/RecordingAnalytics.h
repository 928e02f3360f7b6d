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

    std::vector<SentEvent> sent;
};

} // namespace varmo::test
