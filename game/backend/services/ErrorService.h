#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/async/Task.h"
#include "game/backend/IAnalytics.h"
#include "game/backend/ISnackBar.h"
#include "game/model/ErrorCode.h"
#include "platform/http/ConnectivityCheck.h"

#include <optional>
#include <string>

namespace engine {
class SceneManager;
}

namespace varmo {

// The one way the back end reports a failed hosted call: it logs the failure, tells the reader with one
// snack-bar message, keeps the developer text in the offline error log when the device is offline, and takes
// the recovery step of the code (a scene load or keeping a backup). Callers wait for the report and then go
// on with a neutral result, so no error code travels up the call chain. When the connectivity is unknown
// (nothing to ask) the reader sees the online message and nothing is logged for later. The offline log keeps
// the newest MaxOfflineLogEntries texts.
class ErrorService : public engine::AsyncOwner {
public:
    ErrorService(ISnackBar& snackBar, IAnalytics& analytics, platform::ConnectivityCheck& connectivity,
                 engine::SceneManager& scenes);

    // Reports one failure: message is the failure's own text, devLog a fixed text naming the operation,
    // erorData the JSON whose write failed (BackupFailed only). Never fails on a network problem.
    engine::Task<> SendError(ErrorCode errorCode, std::string message, std::string devLog,
                             std::optional<std::string> erorData);
    static constexpr std::size_t MaxOfflineLogEntries = 20;

    // Sends the offline error log as one analytics event once the device is online, and removes what it
    // sent once the event has gone out; texts logged meanwhile stay for the next time.
    engine::Task<> CheckErrors();
    // What the connectivity check answers.
    engine::Task<platform::Connectivity> TestConnection();

private:
    void AppendToOfflineLog(const std::string& devLog);
    void TakeRecoveryStep(ErrorCode errorCode, const std::optional<std::string>& erorData);

    ISnackBar& _snackBar;
    IAnalytics& _analytics;
    platform::ConnectivityCheck& _connectivity;
    engine::SceneManager& _scenes;
};

} // namespace varmo
