/*
 * Reports failures and keeps the texts of offline ones for later. SendError logs, waits for the
 * connectivity answer, notifies the reader and then takes the recovery step of the code. Offline
 * texts are joined into one settings string, which CheckErrors sends as a single event and then
 * shortens by the part it sent. Appending, trimming and sending all find the text boundaries by
 * the same separator.
 */
#include "game/backend/services/ErrorService.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/datasets/PlayerPrefsHandler.h"

#include <fmt/format.h>

namespace varmo {

namespace {

// Joins the developer texts of the offline error log, oldest first.
constexpr std::string_view OfflineLogSeparator = " | ";

// A value outside the listed codes leaves the switch and is logged as "Unknown".
std::string_view CodeName(ErrorCode errorCode) {
    switch (errorCode) {
    case ErrorCode::SilentSignInError:
        return "SilentSignInError";
    case ErrorCode::AuthorizeError:
        return "AuthorizeError";
    case ErrorCode::BackupFailed:
        return "BackupFailed";
    case ErrorCode::DisplayNameError:
        return "DisplayNameError";
    case ErrorCode::DataSetError:
        return "DataSetError";
    case ErrorCode::BookLoadError:
        return "BookLoadError";
    case ErrorCode::StartTimeError:
        return "StartTimeError";
    case ErrorCode::ServerWorkStop:
        return "ServerWorkStop";
    case ErrorCode::ContentLoadError:
        return "ContentLoadError";
    case ErrorCode::AdsInitFailed:
        return "AdsInitFailed";
    case ErrorCode::AdsLoadFailed:
        return "AdsLoadFailed";
    case ErrorCode::AdsShowFailed:
        return "AdsShowFailed";
    case ErrorCode::LoadDataError:
        return "LoadDataError";
    }
    return "Unknown";
}

} // namespace

ErrorService::ErrorService(ISnackBar& snackBar, IAnalytics& analytics,
                           platform::ConnectivityCheck& connectivity, engine::SceneManager& scenes)
    : _snackBar(snackBar), _analytics(analytics), _connectivity(connectivity), _scenes(scenes) {}

engine::Task<> ErrorService::SendError(ErrorCode errorCode, std::string message, std::string devLog,
                                       std::optional<std::string> erorData) {
    engine::Log::Info(fmt::format("varmo - ERROR {0} {1} message {2}", CodeName(errorCode), devLog, message));
    const engine::Task<platform::Connectivity> test = TestConnection();
    if (co_await test == platform::Connectivity::Offline) {
        _snackBar.SpawnNotification(NotificationType::NoInternet);
        AppendToOfflineLog(devLog);
    } else {
        _snackBar.SpawnNotification(NotificationType::SomethingWentWrong);
    }
    // Runs whatever the connectivity answer was, but only after it came, so a scene load waits for
    // the check.
    TakeRecoveryStep(errorCode, erorData);
}

engine::Task<> ErrorService::CheckErrors() {
    if (!PlayerPrefsHandler::Store().HasKey(PlayerPrefsHandler::ERROR_STR)) {
        co_return;
    }
    const engine::Task<platform::Connectivity> test = TestConnection();
    // Stricter than SendError: an unknown connectivity also ends the call here, and the log stays
    // stored.
    if (co_await test != platform::Connectivity::Online) {
        co_return;
    }
    // Read after the test: reports that went offline meanwhile belong in this send.
    platform::SettingsStore& store = PlayerPrefsHandler::Store();
    const std::string log = store.GetString(PlayerPrefsHandler::ERROR_STR);
    const engine::Task<bool> send = _analytics.SendAnalyticEventAsync(AnalyticEventType::Error, {log});
    // A failed send leaves the stored log untouched, so a later call sends the same texts again.
    if (!co_await send) {
        co_return;
    }
    // Only what went out is removed: texts that arrived while the event waited are sent next time.
    const std::string now = store.GetString(PlayerPrefsHandler::ERROR_STR);
    // With "a | b" sent and "a | b | c" stored now, "c" remains. A stored log that no longer
    // begins with the sent text is kept whole.
    if (now == log) {
        store.DeleteKey(PlayerPrefsHandler::ERROR_STR);
    } else if (now.starts_with(log + std::string(OfflineLogSeparator))) {
        store.SetString(PlayerPrefsHandler::ERROR_STR, now.substr(log.size() + OfflineLogSeparator.size()));
    }
}

engine::Task<platform::Connectivity> ErrorService::TestConnection() {
    return _connectivity.CheckAsync();
}

void ErrorService::AppendToOfflineLog(const std::string& devLog) {
    platform::SettingsStore& store = PlayerPrefsHandler::Store();
    std::string log =
        store.HasKey(PlayerPrefsHandler::ERROR_STR)
            ? store.GetString(PlayerPrefsHandler::ERROR_STR) + std::string(OfflineLogSeparator) + devLog
            : devLog;
    // The oldest texts give way, so a device that stays offline keeps a log of bounded size.
    std::size_t entries = 1;
    // Each separator found adds one entry to the first, so "a | b | c" counts as 3. A text that
    // contains the separator itself counts as several.
    for (std::size_t at = log.find(OfflineLogSeparator); at != std::string::npos;
         at = log.find(OfflineLogSeparator, at + OfflineLogSeparator.size())) {
        ++entries;
    }
    // Each pass cuts the text up to and including the first separator: 21 entries take one pass
    // and leave 20. More than one entry means a separator is left, so the search succeeds.
    for (; entries > MaxOfflineLogEntries; --entries) {
        log.erase(0, log.find(OfflineLogSeparator) + OfflineLogSeparator.size());
    }
    store.SetString(PlayerPrefsHandler::ERROR_STR, log);
}

void ErrorService::TakeRecoveryStep(ErrorCode errorCode, const std::optional<std::string>& erorData) {
    switch (errorCode) {
    // Both codes lead back to the same scene, which the caller's own code does not load.
    case ErrorCode::SilentSignInError:
    case ErrorCode::StartTimeError:
        _scenes.Load("Registration");
        break;
    case ErrorCode::BookLoadError:
        _scenes.Load("Homescreen");
        break;
    case ErrorCode::BackupFailed:
        // Without data the backup stored earlier is left as it is, rather than overwritten with
        // nothing.
        if (erorData) {
            PlayerPrefsHandler::Store().SetString(PlayerPrefsHandler::BACKUP_STR, *erorData);
        }
        break;
    case ErrorCode::DataSetError:
        engine::Log::Error("NEED TEST");
        break;
    default:
        break;
    }
}

} // namespace varmo
