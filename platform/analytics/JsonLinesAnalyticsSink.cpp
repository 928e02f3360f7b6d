/*
 * Appends one JSON object per property or event to a file opened once at construction. Identify
 * writes nothing; it changes the user id that LineStart puts into later lines, so lines before the
 * first Identify have a null user_id. The ordered JSON type keeps keys as inserted, with time and
 * user first.
 */
#include "platform/analytics/JsonLinesAnalyticsSink.h"

#include "engine/core/Log.h"
#include "platform/storage/PrivateFiles.h"

#include <chrono>
#include <ctime>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps the part below a second: 5123 ms since the epoch gives 123.
    auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, milliseconds);
}

// Every line starts with when it was written and whose it is.
nlohmann::ordered_json LineStart(const std::optional<std::string>& userId) {
    nlohmann::ordered_json line;
    line["time"] = UtcNow();
    line["user_id"] = userId ? nlohmann::ordered_json(*userId) : nlohmann::ordered_json(nullptr);
    return line;
}

} // namespace

// _file is declared before _descriptor in the class, so it is already set when the open uses it.
JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file)
    : _file(std::move(file)), _descriptor(PrivateFiles::OpenForAppend(_file)) {}

void JsonLinesAnalyticsSink::Identify(std::string_view userId) {
    _userId = std::string(userId);
}

void JsonLinesAnalyticsSink::SetUserProperty(std::string_view name, std::string_view value) {
    nlohmann::ordered_json line = LineStart(_userId);
    line["user_property"] = name;
    line["value"] = value;
    // Indent -1 keeps the object on one line, and replace swaps invalid UTF-8 for U+FFFD where
    // dump would otherwise throw.
    WriteLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAnalyticsSink::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json line = LineStart(_userId);
    line["event"] = name;
    // Set up front so that an event without parameters still writes an empty object.
    line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [parameter, value] : parameters) {
        // A repeated name overwrites the earlier value, so the last one stands.
        line["parameters"][parameter] = value;
    }
    WriteLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAnalyticsSink::WriteLine(const std::string& line) {
    // One write per line: an appending writer never interleaves a line with another.
    if (!PrivateFiles::WriteAll(_descriptor.Get(), line + '\n')) {
        engine::Log::Error(fmt::format("varmo - cannot write to the analytics file {0}", _file.string()));
    }
}

} // namespace platform
