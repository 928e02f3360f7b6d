/*
 * Checks a time service that stores timers as expiry times in Unix seconds and derives the present
 * from a start time plus the seconds run since. The TimeServiceTest fixture supplies hand-driven
 * clocks, a fake HTTP client and a recorder of pushes over a registered user. A test calls StartAt
 * first, moves the clocks, and then reads the service, the user record or the database behind it.
 * The server's date, once fetched, replaces the device's start time. The weekly statistics follow
 * the device's local date and live in the settings.
 */
#include "game/backend/services/TimeService.h"

#include "game/backend/services/DbService.h"
#include "game/backend/services/SystemTimeSource.h"
#include "game/extensions/FormatError.h"
#include "game/support/BackendHarness.h"
#include "game/support/ManualTimeSource.h"
#include "game/support/MockContentBundles.h"
#include "game/support/RecordingTimerClock.h"
#include "game/support/UserDataHarness.h"
#include "platform/http/FakeHttpClient.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace varmo {
namespace {

using std::chrono::local_days;
using std::chrono::local_seconds;

constexpr std::int64_t Day = 86400;
// 2024-03-10, a Sunday, at 12:00:00 UTC.
constexpr std::int64_t SundayNoon = 1710072000;

class RecordingPushNotifications : public IPushNotifications {
public:
    void SendPushNotification(NotificationPushItemType type, int id) override {
        // Kept in the order of the calls, which the timer test compares as well as the contents.
        pushes.emplace_back(type, id);
    }

    std::vector<std::pair<NotificationPushItemType, int>> pushes;
};

platform::HttpResponse Reply(std::string body) {
    platform::HttpResponse response;
    response.result = platform::HttpResult::Success;
    response.status = 200;
    response.body = std::move(body);
    return response;
}

// A time service on manual clocks over a signed-in user record whose timers hold their defaults.
class TimeServiceTest : public ::testing::Test, protected test::UserDataHarness {
protected:
    // Registering gives the timers their defaults in memory while the database still has no timers
    // node, which is what lets a test prove that nothing was written.
    void SetUp() override {
        bench.Await(dbService.SetupDatabaseForAuthorizedUser(LoginTypeEnum::Register, "u1"));
    }

    // A time service whose clock starts at the given device time.
    TimeService& StartAt(std::int64_t deviceUnixSeconds) {
        // The device time has to be set before the service is constructed, since that is when its
        // clock starts; a zone offset is likewise set by the tests ahead of this call. Calling it
        // again replaces the service and leaves earlier references dangling.
        clock.deviceUnixSeconds = deviceUnixSeconds;
        service = std::make_unique<TimeService>(dbService, bench.errorService, http, pushes, clock);
        return *service;
    }
    std::string Entry(const std::string& key) const { return dbService.GetDbEntry(key).value_or("(none)"); }
    void ServeTime(std::string body) {
        // The body is moved into the handler and copied for each request, so repeated requests get
        // the same reply until another handler is set. The task is complete from the start.
        http.SetHandler([body = std::move(body)](platform::HttpRequest) {
            return engine::Task<platform::HttpResponse>::FromResult(Reply(body));
        });
    }

    test::ManualTimeSource clock;
    platform::FakeHttpClient http;
    RecordingPushNotifications pushes;
    std::unique_ptr<TimeService> service;
};

// The expected expiry is absolute, in Unix seconds, not a duration.
struct NextTimerCase {
    std::int64_t now;
    std::string timer;
    std::int64_t expiry;
};

void PrintTo(const NextTimerCase& value, std::ostream* os) {
    *os << value.timer << " at " << value.now;
}

class NextTimer : public TimeServiceTest, public ::testing::WithParamInterface<NextTimerCase> {};

TEST_P(NextTimer, ExpiresAtTheNextMultipleOfThePeriodAndAFullPeriodOnAMultiple) {
    // The expiry is (now / period + 1) * period in whole numbers. For 30 minutes, 1000 gives 1800,
    // but 1800 gives 3600: standing exactly on a multiple must not yield a timer that has already
    // run out.
    TimeService& time = StartAt(GetParam().now);
    bench.Await(time.SetNextTimer(GetParam().timer));
    // The record in memory and the stored node are checked separately, since either could be
    // updated without the other.
    EXPECT_EQ(Entry(GetParam().timer), std::to_string(GetParam().expiry));
    EXPECT_EQ(bench.memory->Stored("users/u1/timers/" + GetParam().timer), std::to_string(GetParam().expiry));
}

INSTANTIATE_TEST_SUITE_P(
    Periods, NextTimer,
    ::testing::Values(NextTimerCase{1000, "timer30m", 1800}, NextTimerCase{1000, "timer24h", Day},
                      NextTimerCase{1800, "timer30m", 3600}, NextTimerCase{Day + 5, "stories24h", 2 * Day},
                      NextTimerCase{2 * Day, "quiz24h", 3 * Day}, NextTimerCase{1000, "freeLamp3h", 10800}));

TEST_F(TimeServiceTest, AnAbsoluteTimerExpiresOnePeriodAheadAndAFreeLampTimerSchedulesItsPush) {
    TimeService& time = StartAt(5000);
    bench.Await(time.SetAbsoluteTimer("freeLamp6h"));
    bench.Await(time.SetAbsoluteTimer("freeLamp3h"));
    bench.Await(time.SetAbsoluteTimer("cashback24h"));

    // Counted from now, with no rounding to a multiple: 5000 + 21600 = 26600 for six hours and
    // 5000 + 10800 = 15800 for three.
    EXPECT_EQ(Entry("freeLamp6h"), "26600");
    EXPECT_EQ(Entry("freeLamp3h"), "15800");
    EXPECT_EQ(Entry("cashback24h"), std::to_string(5000 + Day));
    using Push = std::pair<NotificationPushItemType, int>;
    // The six-hour timer sends id 1 and the three-hour timer id 0, in the order they were set. The
    // cashback timer adds no push.
    EXPECT_EQ(pushes.pushes, (std::vector<Push>{{NotificationPushItemType::freeLamp, 1},
                                                {NotificationPushItemType::freeLamp, 0}}));
}

TEST_F(TimeServiceTest, ATimerWithoutAPeriodFailsAndWritesNothing) {
    TimeService& time = StartAt(1000);
    EXPECT_THROW(bench.Await(time.SetNextTimer("timer1h")), std::invalid_argument);
    EXPECT_THROW(bench.Await(time.SetAbsoluteTimer("timer1h")), std::invalid_argument);
    // Null means that the node does not exist at all, so neither call wrote anything before it
    // threw.
    EXPECT_TRUE(bench.memory->Stored("users/u1/timers").is_null());
}

TEST_F(TimeServiceTest, RemainingTimeIsTheExpiryMinusNowOnTheRunningClock) {
    TimeService& time = StartAt(1000);
    EXPECT_EQ(time.GetRemainingTime("timer30m"), -1000) << "the default expiry 0 has passed";

    bench.Await(time.SetAbsoluteTimer("timer30m"));
    // The timer was set at 1000 and expires at 2800. The running seconds are cut to whole ones, so
    // 100.9 makes the present 1100 and leaves 1700; rounding would leave 1699.
    clock.realTime = 100.9;
    EXPECT_EQ(time.GetRemainingTime("timer30m"), 1700);

    bench.Await(dbService.SetDbEntryAsync("timer24h", "soon"));
    // Text that is no number raises an error instead of counting as 0, which would look like a
    // timer that has run out.
    EXPECT_THROW(time.GetRemainingTime("timer24h"), FormatError);
    // The expiry comes from the database: one whose distance to now has no 64-bit value is no expiry time.
    bench.Await(dbService.SetDbEntryAsync("timer24h", "-9223372036854775807"));
    // The stored number is itself a valid 64-bit value, but taking the present 1100 from it goes
    // below the smallest one, so the subtraction has to be checked and not only the parsing.
    EXPECT_THROW(time.GetRemainingTime("timer24h"), FormatError);
    EXPECT_THROW(time.GetRemainingTime("noSuchTimer"), FormatError);
}

// One absence of the app: how long it was away by the device's uptime, how much of that the engine's real
// time counted (all of it when the app kept running unfocused or minimised, none when it was suspended),
// and how the absence began and ended.
struct AbsenceCase {
    std::string name;
    double away;
    double engineCounted;
    int departures; // 0: a return without a departure; 2: focus lost, then paused
    // Whole seconds by which the present must advance. It equals the time away, except where no
    // departure was noted and the engine stood still: then there is nothing to measure from and it
    // is 0.
    std::int64_t clockMoves;
};

void PrintTo(const AbsenceCase& value, std::ostream* os) {
    *os << value.name;
}

class Absence : public TimeServiceTest, public ::testing::WithParamInterface<AbsenceCase> {};

TEST_P(Absence, MovesTheClockAndEveryTimerByTheRealTimeAwayExactlyOnce) {
    const AbsenceCase& absence = GetParam();
    TimeService& time = StartAt(1000);
    // The fraction is there to show the truncation: the present is 1010 before the absence, not
    // 1010.2.
    clock.realTime = 10.2;
    clock.uptime = 500.0;
    bench.Await(time.SetAbsoluteTimer("freeLamp3h"));
    const std::int64_t remaining = time.GetRemainingTime("freeLamp3h");

    // Two departures in a row belong to one absence, as when focus is lost and the app is then
    // paused, so the second must not make it count twice.
    for (int departure = 0; departure < absence.departures; ++departure) {
        time.SetExitTime();
    }
    clock.uptime += absence.away;
    clock.realTime += absence.engineCounted;
    // Called twice on purpose: the second return has no departure left to account for and must add
    // nothing. In the partly suspended case the engine supplies 30 seconds and the correction the
    // other 70; another correction would make the total 170.
    time.SaveTotalTimeInBackground();
    time.SaveTotalTimeInBackground();

    EXPECT_EQ(time.CurrentTime(), 1010 + absence.clockMoves);
    EXPECT_EQ(time.GetRemainingTime("freeLamp3h"), remaining - absence.clockMoves);
}

INSTANTIATE_TEST_SUITE_P(FocusLossAndMinimise, Absence,
                         ::testing::Values(AbsenceCase{"UnfocusedWhileRunning", 100.0, 100.0, 1, 100},
                                           AbsenceCase{"MinimisedAndSuspended", 100.0, 0.0, 1, 100},
                                           AbsenceCase{"SuspendedForPartOfTheTime", 100.0, 30.0, 1, 100},
                                           AbsenceCase{"FocusLostThenPausedThenBack", 100.0, 0.0, 2, 100},
                                           AbsenceCase{"BackWithoutHavingLeft", 100.0, 100.0, 0, 100},
                                           AbsenceCase{"BackWithoutHavingLeftWhileSuspended", 100.0, 0.0, 0,
                                                       0}),
                         [](const ::testing::TestParamInfo<AbsenceCase>& info) { return info.param.name; });

TEST_F(TimeServiceTest, OnTheSystemClocksAnAbsenceCountsOnceWhetherTheEngineRanOrNot) {
    SystemTimeSource system;
    service = std::make_unique<TimeService>(dbService, bench.errorService, http, pushes, system);
    // Just past a whole second of the engine's time, so that the truncation of the running term is exact.
    const double sinceStart = bench.app.UnscaledTime();
    // If the engine stands at 2.3, this moves it to 3.05. A further 1.1 then crosses exactly one
    // whole second, where an arbitrary start such as 2.95 could cross two.
    bench.app.Advance(std::ceil(sinceStart) - sinceStart + 0.05);
    const std::int64_t start = service->CurrentTime();

    service->SetExitTime();
    // The sleep moves the system's uptime and the Advance below moves the engine by about the same
    // amount, so the absence is already counted and the correction is close to nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    bench.app.Advance(1.1);
    service->SaveTotalTimeInBackground();
    EXPECT_EQ(service->CurrentTime() - start, 1) << "the engine ran meanwhile and counted the absence";

    service->SetExitTime();
    // Only the uptime moves this time. The engine gains nothing, so the second has to come from
    // the correction.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    service->SaveTotalTimeInBackground();
    EXPECT_EQ(service->CurrentTime() - start, 2) << "a suspended engine counted nothing; the uptime did";
}

struct EvenDayCase {
    std::int64_t now;
    bool even;
};

void PrintTo(const EvenDayCase& value, std::ostream* os) {
    *os << value.now;
}

class EvenDay : public TimeServiceTest, public ::testing::WithParamInterface<EvenDayCase> {};

TEST_P(EvenDay, CountsWholeDaysModulo365) {
    // The day number is now / 86400, reduced modulo 365 before its parity is taken. Day 365
    // becomes 0 and is even, although 365 is odd, and day 366 becomes 1 and is odd.
    EXPECT_EQ(StartAt(GetParam().now).CheckEvenDay(), GetParam().even);
}

INSTANTIATE_TEST_SUITE_P(Days, EvenDay,
                         ::testing::Values(EvenDayCase{0, true}, EvenDayCase{Day - 1, true},
                                           EvenDayCase{Day, false}, EvenDayCase{2 * Day, true},
                                           EvenDayCase{365 * Day, true}, EvenDayCase{366 * Day, false},
                                           EvenDayCase{364 * Day, true}));

struct ServerReplyCase {
    std::string body;
    std::int64_t unixSeconds;
};

void PrintTo(const ServerReplyCase& value, std::ostream* os) {
    *os << value.body;
}

class ServerReply : public TimeServiceTest, public ::testing::WithParamInterface<ServerReplyCase> {};

TEST_P(ServerReply, RestartsTheClockAtTheReplyWithoutCountingTheTimeBeforeIt) {
    // The host ends in a slash here and has none in the other tests; both forms have to work.
    bench.settings.SetString("server_time_host", "https://time.example/");
    TimeService& time = StartAt(1000);
    // These 7.9 seconds ran before the reply and must not be added to the server's time. The clock
    // then starts from the reply, so moving to 12.9 adds 5 seconds, not 12.
    clock.realTime = 7.9;
    ServeTime(GetParam().body);

    bench.Await(time.SetupServerTime());
    EXPECT_EQ(time.CurrentTime(), GetParam().unixSeconds);
    clock.realTime = 12.9;
    EXPECT_EQ(time.CurrentTime(), GetParam().unixSeconds + 5);
}

// Three notations name the same instant: 14:30 at +02:30 and 07:00 at -0500 are both 12:00 UTC,
// with the fraction of a second dropped. Quotes and a closing line break around the date are
// accepted, and so is the leap day.
INSTANTIATE_TEST_SUITE_P(Replies, ServerReply,
                         ::testing::Values(ServerReplyCase{"2024-03-10 12:00:00", SundayNoon},
                                           ServerReplyCase{"\"2024-03-10T12:00:00Z\"\n", SundayNoon},
                                           ServerReplyCase{"2024-03-10 14:30:00+02:30", SundayNoon},
                                           ServerReplyCase{"2024-03-10T07:00:00.250-0500", SundayNoon},
                                           ServerReplyCase{"2024-02-29 00:00:00", 1709164800}));

TEST_F(TimeServiceTest, TheServerTimeRequestIsAJsonPostWithItsTimeOut) {
    bench.settings.SetString("server_time_host", "https://time.example");
    ServeTime("2024-03-10 12:00:00");
    bench.Await(StartAt(1000).SetupServerTime());

    // An ASSERT, because the lines below index the list and would read past its end if no request
    // had been made.
    ASSERT_EQ(http.Requests().size(), 1u);
    const platform::HttpRequest& request = http.Requests()[0];
    EXPECT_EQ(request.method, platform::HttpMethod::Post);
    EXPECT_EQ(request.url, "https://time.example/date");
    EXPECT_EQ(request.body, R"({"format": "YYYY-MM-DD HH:mm:ss"})");
    ASSERT_EQ(request.headers.size(), 1u);
    EXPECT_EQ(request.headers[0].name, "Content-Type");
    EXPECT_EQ(request.headers[0].value, "application/json");
    EXPECT_EQ(request.timeoutSeconds, 120.0);
}

TEST_F(TimeServiceTest, TheDayOfWeekIsTheServerDateAndDoesNotRollOver) {
    // Noon on Sunday in UTC is 23:00 on Saturday at this offset, so the day taken from the device
    // differs from the UTC day. Days count from Sunday as 0 to Saturday as 6.
    clock.zoneOffsetSeconds = -13 * 3600;
    TimeService& time = StartAt(SundayNoon);
    EXPECT_TRUE(time.CheckDayOfWeek(6)) << "the device's local date is still Saturday";

    bench.settings.SetString("server_time_host", "https://time.example");
    ServeTime("2024-03-11 00:00:00");
    bench.Await(time.SetupServerTime());
    // The server's Monday is taken as it stands. Applying the offset of -13 hours would turn it
    // back into Sunday, 0, which the last check rules out.
    EXPECT_TRUE(time.CheckDayOfWeek(1));
    // Three days on, the running clock is at Thursday, yet the answer stays Monday until another
    // date is fetched.
    clock.realTime = 3.0 * Day;
    EXPECT_TRUE(time.CheckDayOfWeek(1));
    EXPECT_FALSE(time.CheckDayOfWeek(0));
}

TEST_F(TimeServiceTest, AFailedRequestIsReportedAndTheDeviceClockStays) {
    bench.settings.SetString("server_time_host", "https://time.example");
    TimeService& time = StartAt(1000);
    // No handler has been set, so the request ends in a connection error. The service reports it
    // and completes its task, so Await does not throw here, unlike for a reply that cannot be
    // read.
    bench.Await(time.SetupServerTime());
    // The report changes the scene, so a frame is run before the active one is asked for.
    bench.app.RunFrames(1);

    EXPECT_EQ(time.CurrentTime(), 1000);
    EXPECT_TRUE(bench.log.Contains("varmo - ERROR StartTimeError Start Time failed message ConnectionError"));
    EXPECT_EQ(bench.app.Scenes().ActiveSceneName(), "Registration");
    EXPECT_FALSE(bench.settings.HasKey("statistics_timer")) << "only a fetched time resets the statistics";
}

TEST_F(TimeServiceTest, AReplyThatIsNoDateFailsTheTaskAndKeepsTheClock) {
    bench.settings.SetString("server_time_host", "https://time.example");
    TimeService& time = StartAt(1000);
    // An empty body, a word, month 13, a zone given by name and hour 25: being partly readable is
    // not enough. The clock is checked after all five, so none may have moved it on the way to
    // failing.
    for (const char* body :
         {"", "soon", "2024-13-01 00:00:00", "2024-03-10 12:00:00 CET", "2024-03-10 25:00:00"}) {
        ServeTime(body);
        EXPECT_THROW(bench.Await(time.SetupServerTime()), FormatError) << body;
    }
    EXPECT_EQ(time.CurrentTime(), 1000);
}

TEST_F(TimeServiceTest, WithoutATimeHostTheDeviceClockStaysAndThatIsLoggedOnce) {
    TimeService& time = StartAt(1000);
    bench.Await(time.SetupServerTime());
    bench.Await(time.SetupServerTime());

    EXPECT_TRUE(http.Requests().empty());
    EXPECT_EQ(time.CurrentTime(), 1000);
    // Counted rather than searched for, since the point is that the second call adds no further
    // line.
    int lines = 0;
    for (const std::string& line : bench.log.Texts(engine::LogLevel::Info)) {
        lines += line.find("no server time host") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(bench.settings.HasKey("statistics_timer")) << "the device's time stands in for the server's";
}

TEST_F(TimeServiceTest, TheWeeklyStatisticsResetOnceTheStoredSundayHasPassed) {
    // Wednesday 2024-03-13, 10:00 local time (UTC+3).
    clock.zoneOffsetSeconds = 3 * 3600;
    TimeService& time = StartAt(1710313200);
    // Three of the four values are weekly and get reset. The number of chapters read is not, and
    // has to keep its 5.
    bench.settings.SetInt("statistics_earned", 40);
    bench.settings.SetInt("statistics_spent", 7);
    bench.settings.SetString("statistics_books_read", "0|2");
    bench.settings.SetInt("statistics_chapters_read", 5);

    // No timer is stored yet, which counts as due: the figures are cleared and the coming Sunday,
    // 17 March at local midnight, is stored.
    time.ResetStatistics();
    EXPECT_EQ(bench.settings.GetString("statistics_timer"), "2024-03-17T00:00:00");
    // The fallback of -1 tells a stored 0 from a key that is missing, so the reset has to write
    // the zero and not merely remove the entry.
    EXPECT_EQ(bench.settings.GetInt("statistics_earned", -1), 0);
    EXPECT_EQ(bench.settings.GetInt("statistics_spent", -1), 0);
    EXPECT_EQ(bench.settings.GetString("statistics_books_read", "-"), "");
    EXPECT_EQ(bench.settings.GetInt("statistics_chapters_read"), 5);

    bench.settings.SetInt("statistics_earned", 12);
    // Only the device's clock is moved, not the running time, so the reset evidently goes by the
    // device's date.
    clock.deviceUnixSeconds += 3 * Day; // Saturday
    time.ResetStatistics();
    EXPECT_EQ(bench.settings.GetInt("statistics_earned"), 12);

    clock.deviceUnixSeconds += Day; // Sunday 10:00, past the stored midnight
    // The stored Sunday has begun ten hours earlier, so the reset happens on that day itself, and
    // the next one is put a full week ahead, on the 24th.
    time.ResetStatistics();
    EXPECT_EQ(bench.settings.GetInt("statistics_earned", -1), 0);
    EXPECT_EQ(bench.settings.GetString("statistics_timer"), "2024-03-24T00:00:00");
}

TEST_F(TimeServiceTest, TheNextSundayIsAWeekAheadOnASundayAndTomorrowOnASaturday) {
    // With no offset, local dates equal UTC dates and the expected midnights can be written down
    // directly.
    clock.zoneOffsetSeconds = 0;
    TimeService& time = StartAt(SundayNoon);
    const local_days nextWeek{std::chrono::year(2024) / 3 / 17};
    EXPECT_EQ(time.GetNextSunday(), local_seconds(nextWeek));
    // Saturday 9 March, set after the service was started: the device's clock is read afresh on
    // each call, and the answer becomes the very next day. On a Sunday the current day is never
    // returned.
    clock.deviceUnixSeconds = SundayNoon - Day;
    EXPECT_EQ(time.GetNextSunday(), local_seconds(local_days{std::chrono::year(2024) / 3 / 10}));
}

} // namespace
} // namespace varmo
