#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/async/Task.h"
#include "game/backend/IAnalytics.h"
#include "game/backend/ISnackBar.h"
#include "game/model/ErrorCode.h"
#include "platform/http/ConnectivityCheck.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace engine {
class SceneManager;
}

namespace varmo {

// The one way the back end reports a failed hosted call: it logs the failure, tells the reader with one
// snack-bar message, keeps the developer text in the offline error log when the device is offline, and takes
// the recovery step of the code (a scene load or keeping a backup). Callers wait for the report and then go
// on with a neutral result, so no error code travels up the call chain.
class ErrorService : public engine::AsyncOwner {
public:
    ErrorService(ISnackBar& snackBar, IAnalytics& analytics, platform::ConnectivityCheck& connectivity,
                 engine::SceneManager& scenes);

    // Reports one failure: message is the failure's own text, devLog a fixed text naming the operation,
    // erorData the JSON whose write failed (BackupFailed only). Never fails on a network problem. The same
    // failure reported again within half a minute is logged and its recovery step taken, but it is not
    // shown nor logged offline again. The offline log keeps its newest texts within a bound.
    engine::Task<> SendError(ErrorCode errorCode, std::string message, std::string devLog,
                             std::optional<std::string> erorData);
    // Sends the offline error log as one analytics event once the device is online, then clears it.
    engine::Task<> CheckErrors();
    // True when the device is online (the connectivity check answered 204 in time).
    engine::Task<bool> TestConnection();

private:
    // False when the same failure was shown a moment ago.
    bool RememberShown(const std::string& failure);
    void AppendToOfflineLog(const std::string& devLog);
    void TakeRecoveryStep(ErrorCode errorCode, const std::optional<std::string>& erorData);

    ISnackBar& _snackBar;
    IAnalytics& _analytics;
    platform::ConnectivityCheck& _connectivity;
    engine::SceneManager& _scenes;
    // Each failure shown lately and the unscaled time it was shown at.
    std::unordered_map<std::string, double> _shownAt;
};

} // namespace varmo
