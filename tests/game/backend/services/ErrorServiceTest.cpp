/*
 * Checks what ErrorService does with an error: it logs it, shows one message, may change the
 * scene, and keeps some texts in the settings. Connectivity decides the message and whether the
 * developer text joins the "errors" log; the error code decides the scene and whether the data is
 * kept as "backup". CheckErrors later sends that log as one analytics event and removes it once
 * the event is delivered. The settings carry the state between these two steps.
 */
#include "game/backend/services/ErrorService.h"

#include "engine/core/SceneManager.h"
#include "game/support/BackendHarness.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace varmo {
namespace {

class ErrorServiceTest : public ::testing::Test {
protected:
    // Waits for the report and then runs one more frame, so that work left for the next frame,
    // such as a scene change, is done before a test looks.
    void Report(ErrorCode code, const std::string& devLog, std::optional<std::string> data = std::nullopt) {
        bench.Await(bench.errorService.SendError(code, "boom", devLog, std::move(data)));
        bench.app.RunFrames(1);
    }
    std::string Scene() { return bench.app.Scenes().ActiveSceneName(); }

    test::BackendHarness bench;
};

struct ReportCase {
    ErrorCode code;
    platform::Connectivity connectivity;
    NotificationType message;
    // The scene active after the report; "Start" means that the code asks for no change.
    std::string scene;
    // An empty optional means that the settings must not have the key at all.
    std::optional<std::string> errors;
    std::optional<std::string> backup;
};

void PrintTo(const ReportCase& value, std::ostream* os) {
    // Indexed by the enum's number, so the order has to follow Connectivity or rows get the wrong
    // label.
    const char* names[] = {"online", "offline", "unknown"};
    *os << "code " << static_cast<int>(value.code) << " " << names[static_cast<int>(value.connectivity)];
}

class ReportTable : public ErrorServiceTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportTable, ShowsOneMessageKeepsOfflineTextsAndTakesTheCodesStep) {
    const ReportCase& expected = GetParam();
    bench.connectivity.answer = expected.connectivity;
    // Every row passes the same data, but only BackupFailed may keep it.
    Report(expected.code, "dev text", std::string("{\"data\":1}"));

    EXPECT_EQ(bench.snackBar.shown, std::vector<NotificationType>{expected.message});
    EXPECT_EQ(Scene(), expected.scene);
    // HasKey comes first so that a missing key can be told from a stored empty text.
    const auto stored = [this](std::string_view key) -> std::optional<std::string> {
        return bench.settings.HasKey(key) ? std::optional(bench.settings.GetString(key)) : std::nullopt;
    };
    EXPECT_EQ(stored("errors"), expected.errors);
    EXPECT_EQ(stored("backup"), expected.backup);
}

constexpr platform::Connectivity Up = platform::Connectivity::Online;
constexpr platform::Connectivity Down = platform::Connectivity::Offline;
// These two name messages, while Up and Down above name the state of the connection. A row
// normally pairs Up with Online and Down with Offline.
constexpr NotificationType Offline = NotificationType::NoInternet;
constexpr NotificationType Online = NotificationType::SomethingWentWrong;

// SilentSignInError and StartTimeError lead to "Registration" and BookLoadError to "Homescreen";
// the other codes stay on "Start". The backup is kept both online and offline, the developer text
// only offline.
INSTANTIATE_TEST_SUITE_P(
    Codes, ReportTable,
    ::testing::Values(
        ReportCase{ErrorCode::SilentSignInError, Up, Online, "Registration", std::nullopt, std::nullopt},
        ReportCase{ErrorCode::SilentSignInError, Down, Offline, "Registration", "dev text", std::nullopt},
        ReportCase{ErrorCode::StartTimeError, Up, Online, "Registration", std::nullopt, std::nullopt},
        ReportCase{ErrorCode::StartTimeError, Down, Offline, "Registration", "dev text", std::nullopt},
        ReportCase{ErrorCode::BookLoadError, Up, Online, "Homescreen", std::nullopt, std::nullopt},
        ReportCase{ErrorCode::BackupFailed, Up, Online, "Start", std::nullopt, "{\"data\":1}"},
        ReportCase{ErrorCode::BackupFailed, Down, Offline, "Start", "dev text", "{\"data\":1}"},
        ReportCase{ErrorCode::AuthorizeError, Down, Offline, "Start", "dev text", std::nullopt},
        ReportCase{ErrorCode::DataSetError, Up, Online, "Start", std::nullopt, std::nullopt},
        ReportCase{ErrorCode::ContentLoadError, Up, Online, "Start", std::nullopt, std::nullopt},
        ReportCase{ErrorCode::AdsShowFailed, Down, Offline, "Start", "dev text", std::nullopt},
        // Nothing could be asked: neither "no internet" nor a text kept for later.
        ReportCase{ErrorCode::AuthorizeError, platform::Connectivity::Unknown, Online, "Start", std::nullopt,
                   std::nullopt}));

// "boom" is the message that Report passes for every error; it ends the log line.
TEST_F(ErrorServiceTest, LogsTheCodeNameDeveloperTextAndMessage) {
    Report(ErrorCode::DataSetError, "Failed to Set Data: crystal");
    EXPECT_TRUE(bench.log.Contains("varmo - ERROR DataSetError Failed to Set Data: crystal message boom"));
    EXPECT_TRUE(bench.log.Contains(engine::LogLevel::Error, "NEED TEST"));
}

TEST_F(ErrorServiceTest, OfflineReportsAppendToTheLogOldestFirst) {
    bench.connectivity.answer = platform::Connectivity::Offline;
    Report(ErrorCode::AuthorizeError, "A");
    Report(ErrorCode::DataSetError, "B");
    EXPECT_EQ(bench.settings.GetString("errors"), "A | B");
}

TEST_F(ErrorServiceTest, TheOfflineLogKeepsOnlyTheNewestTexts) {
    bench.connectivity.answer = platform::Connectivity::Offline;
    // Sends five reports more than the log can hold. E0 to E24 are 25 texts, E0 to E4 drop out,
    // and the log runs from E5 to E24. The expected texts are fixed, so they fit only a limit of
    // 20.
    for (std::size_t report = 0; report < ErrorService::MaxOfflineLogEntries + 5; ++report) {
        Report(ErrorCode::DataSetError, "E" + std::to_string(report));
    }
    const std::string log = bench.settings.GetString("errors");
    EXPECT_TRUE(log.starts_with("E5 | E6 | ")) << log;
    EXPECT_TRUE(log.ends_with(" | E24")) << log;
}

TEST_F(ErrorServiceTest, TheLogStaysUntilTheEventHasGoneOutAndTextsAddedMeanwhileStay) {
    bench.settings.SetString("errors", "A | B");
    // The event is handed to analytics but not reported as delivered, so clearing the log now
    // could lose the errors.
    bench.analytics.delivered = false;
    bench.Await(bench.errorService.CheckErrors());
    EXPECT_EQ(bench.settings.GetString("errors"), "A | B") << "the event was only queued";

    bench.connectivity.answer = platform::Connectivity::Unknown;
    bench.analytics.delivered = true;
    bench.Await(bench.errorService.CheckErrors());
    // The single event is the one from the first call; the second call added none although
    // delivery would now succeed.
    EXPECT_EQ(bench.analytics.sent.size(), 1u) << "an unknown connectivity sends nothing";
    EXPECT_EQ(bench.settings.GetString("errors"), "A | B");
}

// An empty log must cost nothing at start, so not even the connectivity is asked for.
TEST_F(ErrorServiceTest, CheckErrorsDoesNothingWithoutAnOfflineLog) {
    bench.Await(bench.errorService.CheckErrors());
    EXPECT_EQ(bench.connectivity.checks, 0) << "no log, no connectivity request";
    EXPECT_TRUE(bench.analytics.sent.empty());
}

TEST_F(ErrorServiceTest, TheOfflineLogIsSentOnceOnlineAndThenCleared) {
    bench.settings.SetString("errors", "A | B");
    bench.connectivity.answer = platform::Connectivity::Offline;
    bench.Await(bench.errorService.CheckErrors());
    EXPECT_TRUE(bench.analytics.sent.empty());
    EXPECT_EQ(bench.settings.GetString("errors"), "A | B") << "kept for a start that finds the device online";

    bench.connectivity.answer = platform::Connectivity::Online;
    bench.Await(bench.errorService.CheckErrors());
    ASSERT_EQ(bench.analytics.sent.size(), 1u);
    EXPECT_EQ(bench.analytics.sent[0].type, AnalyticEventType::Error);
    // The whole log travels as one value, not split at the bars.
    EXPECT_EQ(bench.analytics.sent[0].values, std::vector<std::string>{"A | B"});
    EXPECT_FALSE(bench.settings.HasKey("errors"));

    // The key is gone after delivery, so this call finds nothing to send and the count stays at 1.
    bench.Await(bench.errorService.CheckErrors());
    EXPECT_EQ(bench.analytics.sent.size(), 1u) << "the same errors are not sent again at the next start";
}

} // namespace
} // namespace varmo
