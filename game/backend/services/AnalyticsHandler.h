#pragma once

#include "game/model/AnalyticEventType.h"
#include "platform/analytics/AnalyticsSink.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varmo {

// The analytics event table: what each AnalyticEventType is called on the wire, the names of its parameters
// in the order callers pass the values, and whether the attribution service also receives it. Keeping the
// table in one place lets every caller send a type and bare values, and the services agree on the names.
class AnalyticsHandler {
public:
    // One event as the services receive it.
    struct ParsedEvent {
        std::string wireName;
        // None for an event type without parameters.
        std::optional<platform::AnalyticsParameters> parameters;
        bool attribution = false;
    };

    // The wire name, the parameters and the attribution flag of one event.
    static ParsedEvent GetParsedParams(AnalyticEventType type, const std::vector<std::string>& values);
    // Parameter name i paired with value i for every parameter name; none when the type has no parameters.
    // Throws std::invalid_argument when fewer values than names are given (extra values are ignored).
    static std::optional<platform::AnalyticsParameters>
    BuildEventParams(AnalyticEventType type, const std::vector<std::string>& values);
    // The type's own name ("NodePath"), for log lines.
    static std::string_view EventName(AnalyticEventType type);
};

} // namespace varmo
