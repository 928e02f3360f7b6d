/*
 * Keeps a running clock from a start time plus the app's real time and the time lost to
 * suspension. The start time comes from the device until SetupServerTime replaces it with a server
 * reply. Timers are database entries that hold absolute expiry times, and GetRemainingTime
 * compares them with this clock. SetExitTime and SaveTotalTimeInBackground work as a pair around
 * an absence. The weekly statistics reset goes by the device's local time instead.
 */
#include "game/backend/services/TimeService.h"

#include "engine/core/Log.h"
#include "game/backend/services/DbService.h"
#include "game/backend/services/ErrorService.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/FormatError.h"
#include "game/extensions/LocalDateTimeText.h"
#include "game/extensions/NetworkExtentions.h"
#include "game/extensions/WholeNumber.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace varmo {

namespace {

struct ServerTime {
    std::int64_t unixSeconds;
    int dayOfWeek;
};

// Refuses a minus sign, which the number parser accepts, so that a zone such as "+-5" is not read
// as an offset.
std::optional<int> Digits(std::string_view text) {
    std::optional<int> number = ParseWholeNumber<int>(text);
    if (!number || text.front() == '-') {
        return std::nullopt;
    }
    return number;
}

// The zone suffix of a date and time in seconds east of UTC: none (UTC), "Z", "+hh", "+hhmm" or "+hh:mm".
std::optional<std::int64_t> ZoneOffset(std::string_view zone) {
    if (zone.empty() || zone == "Z" || zone == "z") {
        return 0;
    }
    if (zone.front() != '+' && zone.front() != '-') {
        return std::nullopt;
    }
    const std::int64_t sign = zone.front() == '-' ? -1 : 1;
    std::string_view rest = zone.substr(1);
    // Stays empty for a suffix of any other length, which the check below then refuses; minutes
    // start at 0 for the "+hh" form.
    std::optional<int> hours;
    std::optional<int> minutes = 0;
    if (rest.size() == 2) {
        hours = Digits(rest);
    } else if (rest.size() == 4) {
        hours = Digits(rest.substr(0, 2));
        minutes = Digits(rest.substr(2));
    } else if (rest.size() == 5 && rest[2] == ':') {
        hours = Digits(rest.substr(0, 2));
        minutes = Digits(rest.substr(3));
    }
    if (!hours || !minutes || *hours > 14 || *minutes > 59) {
        return std::nullopt;
    }
    // "-05:30" gives -(5 * 3600 + 30 * 60) = -19800.
    return sign * (*hours * 3600 + *minutes * 60);
}

// "YYYY-MM-DD HH:mm:ss" (or with "T"), optionally with fractional seconds and a zone, optionally as a JSON
// text. A time without a zone is UTC: the endpoint answers in server time, never in the reader's zone.
std::optional<ServerTime> ParseServerTime(std::string_view body) {
    const auto first = body.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    std::string text(body.substr(first, body.find_last_not_of(" \t\r\n") - first + 1));
    if (text.front() == '"') {
        // Parsing without exceptions turns malformed JSON into a value that is not a string, so it
        // ends as "no time" like other bad input.
        const nlohmann::json quoted = nlohmann::json::parse(text, nullptr, false);
        if (!quoted.is_string()) {
            return std::nullopt;
        }
        text = quoted.get<std::string>();
    }
    // Checked after the quotes are gone; the length test comes first, so that reading position 10
    // stays in range.
    if (text.size() < 19 || (text[10] != ' ' && text[10] != 'T')) {
        return std::nullopt;
    }
    std::string dateTime = text.substr(0, 19);
    dateTime[10] = 'T';
    const std::optional<std::chrono::local_seconds> local = LocalDateTimeText::Parse(dateTime);
    std::string_view rest = std::string_view(text).substr(19);
    if (rest.starts_with('.')) {
        // The fraction is dropped, not rounded: ".250Z" leaves "Z" for the zone check.
        const auto fractionEnd = rest.find_first_not_of("0123456789", 1);
        if (fractionEnd == 1) {
            return std::nullopt;
        }
        rest = rest.substr(fractionEnd == std::string_view::npos ? rest.size() : fractionEnd);
    }
    const std::optional<std::int64_t> offset = ZoneOffset(rest);
    if (!local || !offset) {
        return std::nullopt;
    }
    // The weekday is that of the date as written, before the offset is taken off: a Sunday
    // 00:30:00+02:00 gives 0 (Sunday), though in UTC it is still Saturday 22:30.
    const std::chrono::local_days day = std::chrono::floor<std::chrono::days>(*local);
    return ServerTime{local->time_since_epoch().count() - *offset,
                      static_cast<int>(std::chrono::weekday(day).c_encoding())};
}

std::int64_t WholeSeconds(double seconds) {
    return static_cast<std::int64_t>(std::trunc(seconds));
}

} // namespace

TimeService::TimeService(DbService& dbService, ErrorService& errorService, platform::HttpClient& http,
                         IPushNotifications& pushNotifications, const TimeSource& clock)
    : _dbService(dbService), _errorService(errorService), _http(http), _pushNotifications(pushNotifications),
      _clock(clock), _timerCodes{{"timer30m", 1800},     {"timer24h", 86400},   {"stories24h", 86400},
                                 {"cashback24h", 86400}, {"freeLamp3h", 10800}, {"freeLamp6h", 21600},
                                 {"quiz24h", 86400}},
      _startTime(clock.DeviceUnixSeconds()),
      _dayOfWeek(static_cast<int>(
          std::chrono::weekday(std::chrono::floor<std::chrono::days>(clock.DeviceLocalNow())).c_encoding())) {
}

// Each running term is cut to whole seconds on its own, exactly as SetupServerTime does when it
// subtracts them. A reply of 1000 at 40.7 s real time and 5.2 s in background sets the start to
// 955, and 955 + 40 + 5 gives 1000 again.
std::int64_t TimeService::CurrentTime() const {
    return _startTime + WholeSeconds(_clock.RealTimeSinceStart()) + WholeSeconds(_totalTimeInBackground);
}

engine::Task<> TimeService::SetupServerTime() {
    std::string host = PlayerPrefsHandler::Store().GetString(TimeHostSettingKey);
    if (host.empty()) {
        if (!_missingHostLogged) {
            _missingHostLogged = true;
            engine::Log::Info("varmo - no server time host is set, the clock keeps the device's time");
        }
        // The reset needs only the device's local time, so it also works without a server.
        ResetStatistics();
        co_return;
    }
    // A host set with trailing slashes gives the same address as one without.
    while (host.ends_with('/')) {
        host.pop_back();
    }
    platform::HttpRequest request = platform::HttpRequest::PostJson(
        host + std::string(ApiPath), std::string(RequestBody), RequestTimeoutSeconds);
    const platform::HttpResponse response =
        co_await NetworkExtentions::SendWebRequestAsync(_http, std::move(request), RequestTimeoutSeconds);
    // The clock keeps its earlier start time and the statistics are not checked; the error service
    // loads the "Registration" scene for this code.
    if (!response.IsSuccess()) {
        co_await _errorService.SendError(ErrorCode::StartTimeError,
                                         std::string(platform::HttpResultName(response.result)),
                                         "Start Time failed", std::nullopt);
        co_return;
    }
    const std::optional<ServerTime> serverTime = ParseServerTime(response.body);
    // Thrown before any field changes, so an unreadable reply leaves the clock as it was.
    if (!serverTime) {
        throw FormatError("the time endpoint answered with no date and time: " + response.body);
    }
    _dayOfWeek = serverTime->dayOfWeek;
    // The reply is the time of its arrival: the running terms already count the time since start.
    _startTime = serverTime->unixSeconds - WholeSeconds(_clock.RealTimeSinceStart()) -
                 WholeSeconds(_totalTimeInBackground);
    ResetStatistics();
}

// Gives a negative number once the expiry has passed. A missing entry and an unreadable one both
// throw, so neither is mistaken for a timer that has run out.
std::int64_t TimeService::GetRemainingTime(const std::string& timerName) const {
    const std::optional<std::string> entry = _dbService.GetDbEntry(timerName);
    const std::optional<std::int64_t> expiry = entry ? ParseWholeNumber<std::int64_t>(*entry) : std::nullopt;
    if (!expiry) {
        throw FormatError(fmt::format("the timer {0} holds no expiry time", timerName));
    }
    std::int64_t remaining = 0;
    // An expiry close to the lowest 64-bit value would overflow when the current time is
    // subtracted, which is undefined for signed numbers.
    if (__builtin_sub_overflow(*expiry, CurrentTime(), &remaining)) {
        throw FormatError(fmt::format("the timer {0} holds an expiry time out of range", timerName));
    }
    return remaining;
}

engine::Task<> TimeService::SetAbsoluteTimer(std::string timerName) {
    // Looked up before the name is moved, and an unknown name throws before anything is sent or
    // written.
    const std::int64_t period = Period(timerName);
    co_await SetTimer(std::move(timerName), period);
}

engine::Task<> TimeService::SetNextTimer(std::string timerName) {
    const std::int64_t period = Period(timerName);
    // Ends at the next whole multiple of the period since the Unix epoch, so the time of the call
    // does not shift it. At 100000 with a period of 86400, 86400 - 13600 = 72800 is added, giving
    // 172800. Exactly on a multiple, a full period is added.
    co_await SetTimer(std::move(timerName), period - CurrentTime() % period);
}

engine::Task<> TimeService::SetTimer(std::string timerName, std::int64_t addedSeconds) {
    // The notification request goes out before the database write, so it does not depend on that
    // write succeeding.
    if (timerName == "freeLamp3h") {
        _pushNotifications.SendPushNotification(NotificationPushItemType::freeLamp, 0);
    } else if (timerName == "freeLamp6h") {
        _pushNotifications.SendPushNotification(NotificationPushItemType::freeLamp, 1);
    }
    // Read once, so that the logged time and the stored expiry rest on the same moment.
    const std::int64_t now = CurrentTime();
    engine::Log::Info(fmt::format("varmo - set timer, CurrentTime: {0}, Name: {1}, AddedTime: {2}", now,
                                  timerName, addedSeconds));
    co_await _dbService.SetDbEntryAsync(std::move(timerName), std::to_string(now + addedSeconds));
}

bool TimeService::CheckEvenDay() const {
    // Days are counted from the Unix epoch, not from the start of a calendar year, and the count
    // restarts after 365: day 364 and day 365 (0 again) are both even.
    return CurrentTime() / SecondsPerDay % 365 % 2 == 0;
}

bool TimeService::CheckDayOfWeek(int day) const {
    // The stored weekday is set at construction and by a server reply, with 0 for Sunday; it does
    // not follow CurrentTime.
    return day == _dayOfWeek;
}

void TimeService::SetExitTime() {
    // The first departure counts: a second call before the return, such as minimising after losing
    // focus, must not shorten the absence.
    if (!_pauseBeginTime) {
        _pauseBeginTime = Departure{_clock.UptimeSeconds(), _clock.RealTimeSinceStart()};
    }
}

void TimeService::SaveTotalTimeInBackground() {
    if (!_pauseBeginTime) {
        return;
    }
    // An app that kept running while unfocused or minimised counted the absence in its real time already;
    // only what a suspension kept from it is added.
    const double away = _clock.UptimeSeconds() - _pauseBeginTime->uptime;
    const double counted = _clock.RealTimeSinceStart() - _pauseBeginTime->realTime;
    // If uptime moved 600 s and real time 100 s, 500 s are added. The lower bound keeps a small
    // difference between the two clocks from turning the total back.
    _totalTimeInBackground += std::max(0.0, away - counted);
    _pauseBeginTime.reset();
}

void TimeService::ResetStatistics() {
    platform::SettingsStore& settings = PlayerPrefsHandler::Store();
    const std::string stored = settings.GetString(PlayerPrefsHandler::STATISTICS_TIMER_STR);
    if (!stored.empty()) {
        const std::optional<std::chrono::local_seconds> resetTime = LocalDateTimeText::Parse(stored);
        // The stored text is the end of the current week; until it has passed, the counts stay.
        if (resetTime && _clock.DeviceLocalNow() <= *resetTime) {
            return;
        }
        if (!resetTime) {
            engine::Log::Warning("varmo - the weekly statistics reset time is unreadable: " + stored);
        }
    }
    // A missing or unreadable reset time also gets here, and the fresh one written last puts the
    // weekly cycle back in order.
    settings.SetInt(PlayerPrefsHandler::STATISTICS_EARNED_INT, 0);
    settings.SetInt(PlayerPrefsHandler::STATISTICS_SPENT_INT, 0);
    settings.SetString(PlayerPrefsHandler::STATISTICS_BOOKS_READ_STR, "");
    settings.SetString(PlayerPrefsHandler::STATISTICS_TIMER_STR, LocalDateTimeText::Format(GetNextSunday()));
}

std::chrono::local_seconds TimeService::GetNextSunday() const {
    const std::chrono::local_days today = std::chrono::floor<std::chrono::days>(_clock.DeviceLocalNow());
    const auto dayOfWeek = static_cast<int>(std::chrono::weekday(today).c_encoding());
    // Gives local midnight at the start of that day: Wednesday (3) adds 4 days, while Sunday (0)
    // adds 7, so the result is never today.
    return today + std::chrono::days(7 - dayOfWeek);
}

std::int64_t TimeService::Period(const std::string& timerName) const {
    auto found = _timerCodes.find(timerName);
    if (found == _timerCodes.end()) {
        throw std::invalid_argument("no period is set for the timer " + timerName);
    }
    return found->second;
}

} // namespace varmo
