#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace varmo {

// The text form of the local dates and times the device stores or reports (the weekly statistics reset,
// analytics user properties): ISO-8601 without a zone, "2024-05-05T00:00:00", so a stored date reads back
// the same on every device and in every language.
class LocalDateTimeText {
public:
    static std::string Format(std::chrono::local_seconds time);
    // The time a Format text holds; none for any other text.
    static std::optional<std::chrono::local_seconds> Parse(std::string_view text);
};

} // namespace varmo
