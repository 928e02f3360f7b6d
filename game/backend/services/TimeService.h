#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/async/Task.h"
#include "game/backend/IPushNotifications.h"
#include "game/backend/ITimerClock.h"
#include "game/backend/services/TimeSource.h"
#include "platform/http/HttpClient.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace varmo {

class DbService;
class ErrorService;

// The program's clock and its named timers. The clock starts from the time a hosted time endpoint reports
// (the device's time until then, and for good when no time host is configured) and runs on the engine's real
// time plus the part of each absence that the engine's time did not count, so every real second counts
// exactly once and a reader cannot move a timer by changing the device's date. A named timer is an absolute
// expiry in Unix seconds on that clock, kept in the user record under its name. Also answers two calendar
// questions and resets the weekly reading statistics.
class TimeService : public engine::AsyncOwner, public ITimerClock {
public:
    // The time endpoint is this path on the host held in the setting TimeHostSettingKey (an origin such as
    // "https://time.example").
    static constexpr std::string_view ApiPath = "/date";
    static constexpr std::string_view TimeHostSettingKey = "server_time_host";
    static constexpr int RequestTimeoutSeconds = 120;
    static constexpr std::string_view RequestBody = R"({"format": "YYYY-MM-DD HH:mm:ss"})";
    static constexpr std::int64_t SecondsPerDay = 86400;

    // The clock starts at the device's time; the period table is filled.
    TimeService(DbService& dbService, ErrorService& errorService, platform::HttpClient& http,
                IPushNotifications& pushNotifications, const TimeSource& clock);

    // Now, in Unix seconds on the server-based clock.
    std::int64_t CurrentTime() const;

    // Asks the time endpoint for the time and restarts the clock from it, then runs the weekly statistics
    // reset. A failed request is reported (StartTimeError) and the device-based clock stays; a reply that is
    // not a date and time fails the task. A reply without a zone is read as UTC. Without a time host the
    // clock stays on the device's time (logged once) and the reset still runs.
    engine::Task<> SetupServerTime();

    // The timer entry's expiry minus now; zero or less once expired. Throws FormatError when the entry is
    // missing, not a decimal integer, or so far from now that the difference has no 64-bit value.
    std::int64_t GetRemainingTime(const std::string& timerName) const;
    // Sets the timer to expire one period from now; fails for a name without a period.
    engine::Task<> SetAbsoluteTimer(std::string timerName);
    // Sets the timer to expire at the next multiple of its period counted from Unix time 0 (a full period
    // when now is a multiple); the 86400 s timers thus expire at the next midnight UTC.
    engine::Task<> SetNextTimer(std::string timerName) override;
    // Writes now + addedSeconds to the timer's entry; a free-lamp timer also schedules its push.
    engine::Task<> SetTimer(std::string timerName, std::int64_t addedSeconds);

    // Whether the count of whole days since Unix time 0, taken modulo 365, is even.
    bool CheckEvenDay() const;
    // Whether day (Sunday 0 to Saturday 6) is the day of the clock's start date; it does not roll over.
    bool CheckDayOfWeek(int day) const;

    // The app leaves for the background (focus lost or paused); a second departure before a return changes
    // nothing.
    void SetExitTime();
    // The app is back: of the time away (by the device's uptime), what the engine's real time did not count
    // while the app was suspended joins the background time. A return without a departure adds nothing.
    void SaveTotalTimeInBackground();

    // Zeroes the weekly counters when the stored reset time ("statistics_timer") has passed or is absent.
    void ResetStatistics();
    // The next Sunday at 00:00 in the device's local time; a week ahead on a Sunday.
    std::chrono::local_seconds GetNextSunday() const;

private:
    std::int64_t Period(const std::string& timerName) const;

    DbService& _dbService;
    ErrorService& _errorService;
    platform::HttpClient& _http;
    IPushNotifications& _pushNotifications;
    const TimeSource& _clock;
    std::map<std::string, std::int64_t, std::less<>> _timerCodes;
    std::int64_t _startTime;
    // Sunday 0 to Saturday 6.
    int _dayOfWeek;
    struct Departure {
        double uptime;
        double realTime;
    };
    std::optional<Departure> _pauseBeginTime;
    double _totalTimeInBackground = 0.0;
    bool _missingHostLogged = false;
};

} // namespace varmo
