/*
 * Signs in to the games platform and exchanges the resulting token for a session at the
 * authentication service. Both login methods run GoogleAuth and differ only in the silent flag.
 */
#include "game/backend/services/AuthGoogle.h"

#include "engine/core/Log.h"

#include <exception>
#include <optional>
#include <string>

namespace varmo {

AuthGoogle::AuthGoogle(platform::AccountService& authPlayer, ErrorService& errService,
                       platform::ProviderSignIn& gamesPlatform)
    : AuthMethod(authPlayer, errService), _gamesPlatform(gamesPlatform) {}

engine::Task<bool> AuthGoogle::LoginAsync() {
    return GoogleAuth(false);
}

engine::Task<> AuthGoogle::LoginSilentAsync() {
    // The result is dropped; callers see the outcome through GetUser().
    const engine::Task<bool> signIn = GoogleAuth(true);
    co_await signIn;
}

// The flag is used twice: it sets how the games platform is asked, then makes the base class store
// "Google" as the linked provider on success.
engine::Task<bool> AuthGoogle::GoogleAuth(bool silent) {
    std::optional<platform::ProviderIdentity> identity;
    try {
        const engine::Task<platform::ProviderIdentity> authentication = _gamesPlatform.SignInAsync(silent);
        identity = co_await authentication;
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("ErGoogleAuth ") + error.what());
    }
    // The platform's own failure is only logged; a refused credential below is also reported.
    if (!identity) {
        co_return false;
    }
    const engine::Task<bool> signIn = SignInWithCredentialAsync(
        platform::AccountCredential::Provider(std::string(CredentialType), identity->token),
        std::string(CredentialType), silent);
    co_return co_await signIn;
}

} // namespace varmo
