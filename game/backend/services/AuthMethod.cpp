#include "game/backend/services/AuthMethod.h"

#include "game/backend/services/ErrorService.h"
#include "game/datasets/PlayerPrefsHandler.h"

#include <exception>

namespace varmo {

AuthMethod::AuthMethod(platform::AccountService& authPlayer, ErrorService& errService)
    : authPlayer(authPlayer), errService(errService) {}

engine::Task<bool>
AuthMethod::SignInWithCredentialAsync(std::optional<platform::AccountCredential> credential,
                                      std::string credentialType, bool silent) {
    std::string failure = "the provider gave no credential";
    if (credential) {
        try {
            const engine::Task<platform::AccountUser> signIn =
                authPlayer.SignInWithCredentialAsync(*credential);
            SetUser(co_await signIn);
            // A first sign-in links an account: the sign-in service stores the link once the reader's data
            // has moved, so that a crash in between starts the next run on the account that holds it.
            if (silent) {
                PlayerPrefsHandler::Store().SetString(PlayerPrefsHandler::LINKED_STR, credentialType);
            }
            co_return true;
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }
    const ErrorCode code = silent ? ErrorCode::SilentSignInError : ErrorCode::AuthorizeError;
    const engine::Task<> report =
        errService.SendError(code, failure, credentialType + " SignIn Provider failed", std::nullopt);
    co_await report;
    co_return false;
}

bool AuthMethod::SetCurrentUserIfExists() {
    std::optional<platform::AccountUser> current = authPlayer.CurrentUser();
    if (!current) {
        return false;
    }
    SetUser(std::move(*current));
    return true;
}

} // namespace varmo
