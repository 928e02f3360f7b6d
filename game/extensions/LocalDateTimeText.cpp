/*
 * Writes local times as fixed-width text to the second and reads that same form back strictly.
 * Years 0 to 9999 survive the round trip; a longer year breaks the 19-character layout that Parse
 * requires.
 */
#include "game/extensions/LocalDateTimeText.h"

#include <charconv>
#include <fmt/format.h>

namespace varmo {

namespace {

// The decimal number of exactly `digits` characters at position; none when they are not all digits.
std::optional<int> ReadDigits(std::string_view text, std::size_t position, std::size_t digits) {
    if (position + digits > text.size()) {
        return std::nullopt;
    }
    int number = 0;
    const char* first = text.data() + position;
    const auto [stop, error] = std::from_chars(first, first + digits, number);
    // from_chars stops quietly at a non-digit, so "1x" is caught by stop, while "-5" parses in
    // full and needs the sign check.
    if (error != std::errc() || stop != first + digits || *first == '-' || *first == '+') {
        return std::nullopt;
    }
    return number;
}

} // namespace

std::string LocalDateTimeText::Format(std::chrono::local_seconds time) {
    // Floor rounds towards the past: one second before the epoch gives 1969-12-31 and 23:59:59,
    // not a negative clock time.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss clock(time - day);
    return fmt::format("{0:04}-{1:02}-{2:02}T{3:02}:{4:02}:{5:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::optional<std::chrono::local_seconds> LocalDateTimeText::Parse(std::string_view text) {
    // The length test comes first, which keeps the fixed indexes within the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    const auto year = ReadDigits(text, 0, 4);
    const auto month = ReadDigits(text, 5, 2);
    const auto day = ReadDigits(text, 8, 2);
    const auto hour = ReadDigits(text, 11, 2);
    const auto minute = ReadDigits(text, 14, 2);
    const auto second = ReadDigits(text, 17, 2);
    // Second 60 is rejected, so a leap second does not parse.
    if (!year || !month || !day || !hour || !minute || !second || *hour > 23 || *minute > 59 ||
        *second > 59) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(*month),
                                           std::chrono::day(*day)};
    // Catches what the digit checks let through, such as month 13 or 2023-02-29.
    if (!date.ok()) {
        return std::nullopt;
    }
    return std::chrono::local_days(date) + std::chrono::hours(*hour) + std::chrono::minutes(*minute) +
           std::chrono::seconds(*second);
}

} // namespace varmo
