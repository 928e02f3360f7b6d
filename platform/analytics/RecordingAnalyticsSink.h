#pragma once

#include "platform/analytics/AnalyticsSink.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// An analytics service that keeps every call in memory, for tests that check what the game sent and when.
class RecordingAnalyticsSink : public AnalyticsSink {
public:
    struct Event {
        std::string name;
        AnalyticsParameters parameters;
        // The identified user when the event was logged.
        std::optional<std::string> userId;
    };

    void Identify(std::string_view userId) override { _userId = std::string(userId); }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        _userProperties.emplace_back(name, value);
    }
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override {
        _events.push_back({std::string(name), parameters, _userId});
    }

    const std::vector<Event>& Events() const { return _events; }
    const std::optional<std::string>& UserId() const { return _userId; }
    // Every property set, in order (a later one for the same name overrides the earlier one).
    const AnalyticsParameters& UserProperties() const { return _userProperties; }

private:
    std::vector<Event> _events;
    std::optional<std::string> _userId;
    AnalyticsParameters _userProperties;
};

} // namespace platform
