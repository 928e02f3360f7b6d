/*
 * Trades a social-network login for a session at the authentication service. Both login methods
 * get a credential from GetCredential and pass it to the base class's SignInWithCredentialAsync,
 * whose last argument decides how a failure is reported and whether the linked provider is stored.
 */
#include "game/backend/services/AuthFacebook.h"

#include "engine/core/Log.h"
#include "platform/signin/ProviderSignInError.h"

#include <string>

namespace varmo {

AuthFacebook::AuthFacebook(platform::AccountService& authPlayer, ErrorService& errService,
                           platform::ProviderSignIn& socialNetwork)
    : AuthMethod(authPlayer, errService), _socialNetwork(socialNetwork) {}

engine::Task<bool> AuthFacebook::LoginAsync() {
    const engine::Task<std::optional<platform::AccountCredential>> login = GetCredential();
    std::optional<platform::AccountCredential> credential = co_await login;
    // A failed or cancelled login ends here with just the logged warning; no error report is sent.
    if (!credential) {
        co_return false;
    }
    const engine::Task<bool> signIn =
        SignInWithCredentialAsync(std::move(credential), std::string(CredentialType), false);
    co_return co_await signIn;
}

engine::Task<> AuthFacebook::LoginSilentAsync() {
    // An existing session is enough: the social network is not asked and the stored "linked" value
    // stays as it is.
    if (SetCurrentUserIfExists()) {
        co_return;
    }
    const engine::Task<std::optional<platform::AccountCredential>> login = GetCredential();
    std::optional<platform::AccountCredential> credential = co_await login;
    // A missing credential is passed on deliberately, unlike in LoginAsync, so that the base class
    // reports it as SilentSignInError.
    const engine::Task<bool> signIn =
        SignInWithCredentialAsync(std::move(credential), std::string(CredentialType), true);
    co_await signIn;
}

engine::Task<std::optional<platform::AccountCredential>> AuthFacebook::GetCredential() {
    try {
        // The argument is the silent flag, false for both callers.
        const engine::Task<platform::ProviderIdentity> login = _socialNetwork.SignInAsync(false);
        const platform::ProviderIdentity identity = co_await login;
        co_return platform::AccountCredential::Provider(std::string(CredentialType), identity.token);
    } catch (const platform::ProviderSignInError& error) {
        engine::Log::Warning(std::string("varmo - social network login failed: ") + error.what());
    }
    co_return std::nullopt;
}

} // namespace varmo
