/*
 * Adopts a user who is already signed in and writes that user's display name back to the account,
 * without contacting a sign-in provider. LoginAsync works on the user kept by an earlier
 * LoginSilentAsync and does nothing when there is none.
 */
#include "game/backend/services/AuthApple.h"

#include "engine/core/Log.h"
#include "game/backend/services/ErrorService.h"

#include <exception>
#include <string>

namespace varmo {

AuthApple::AuthApple(platform::AccountService& authPlayer, ErrorService& errService)
    : AuthMethod(authPlayer, errService) {}

engine::Task<bool> AuthApple::LoginAsync() {
    if (!GetUser()) {
        co_return false;
    }
    const std::string name = GetUser()->displayName;
    engine::Log::Info("varmo - Apple name: " + name);
    // Carries the message out of the handler, because C++ does not allow co_await inside a catch
    // block.
    std::optional<std::string> failure;
    try {
        const engine::Task<> update = authPlayer.UpdateDisplayNameAsync(name);
        co_await update;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (failure) {
        const engine::Task<> report = errService.SendError(ErrorCode::DisplayNameError, *failure,
                                                           "Apple Name not setted", std::nullopt);
        co_await report;
    }
    co_return false;
}

// Not a coroutine: the user is taken before the call returns, and the task is already complete.
engine::Task<> AuthApple::LoginSilentAsync() {
    SetCurrentUserIfExists();
    return engine::Task<>::Completed();
}

} // namespace varmo
