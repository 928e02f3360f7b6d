#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Text parameters of one event, in the order the game passes them.
using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

// One analytics service as the game drives it: the hosted analytics service, the product-analytics service
// and the attribution service each have one. Main thread only.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;

    // Every later event is the identified user's.
    virtual void Identify(std::string_view userId) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
};

} // namespace platform
