#pragma once

#include "platform/analytics/AnalyticsSink.h"
#include "platform/storage/FileDescriptor.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A local stand-in for an analytics service: every call becomes one JSON line appended to the service's own
// file in the user data folder, so what the game sent can be read back in order.
// An event line: {"time": "2024-05-01T12:00:00.123Z", "user_id": "u1" or null, "event": "name",
//                 "parameters": {"name": "value", ...}} with the parameters in the order given.
// A user property line: {"time": ..., "user_id": ..., "user_property": "name", "value": "value"}.
// Each line is written as it comes, so a crash loses nothing already sent. The file is owner-only: it holds
// the reader's ids and e-mail.
class JsonLinesAnalyticsSink : public AnalyticsSink {
public:
    // The files of the three services in the user data folder.
    static constexpr std::string_view HostedAnalyticsFile = "analytics-events.jsonl";
    static constexpr std::string_view ProductAnalyticsFile = "product-analytics-events.jsonl";
    static constexpr std::string_view AttributionFile = "attribution-events.jsonl";

    // Appends to the file, creating it; throws StorageException when it cannot be opened or is not a regular
    // file.
    explicit JsonLinesAnalyticsSink(std::filesystem::path file);

    void Identify(std::string_view userId) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;

private:
    void WriteLine(const std::string& line);

    std::filesystem::path _file;
    FileDescriptor _descriptor;
    std::optional<std::string> _userId;
};

} // namespace platform
