/*
 * Signs in with an e-mail and password that belong to the device instead of being typed by the
 * reader. The constructor fixes both, and LoginAsync, LoginSilentAsync and GetCredential use the
 * same pair. LoginAsync creates the account, while LoginSilentAsync expects it to exist.
 */
#include "game/backend/services/AuthDeviceId.h"

#include "game/backend/services/ErrorService.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "platform/device/SecureRandom.h"

#include <exception>

namespace varmo {

namespace {

constexpr std::size_t PasswordBytes = 32;

// Storing comes before returning, so a failing store throws out of the constructor and no account
// can be created with a password that was not kept.
std::string ReadOrCreatePassword(platform::CredentialStore& credentials) {
    if (std::optional<std::string> stored = credentials.Get(AuthDeviceId::PasswordKey)) {
        return std::move(*stored);
    }
    std::string password = platform::SecureRandom::HexToken(PasswordBytes);
    credentials.Set(AuthDeviceId::PasswordKey, password);
    return password;
}

} // namespace

// The e-mail identifies the account, so a changed domain setting makes the same device ask for a
// different one.
AuthDeviceId::AuthDeviceId(platform::AccountService& authPlayer, ErrorService& errService,
                           platform::CredentialStore& credentials, std::string deviceUniqueId)
    : AuthMethod(authPlayer, errService),
      _email(std::move(deviceUniqueId) + "@" +
             PlayerPrefsHandler::Store().GetString(EmailDomainSettingKey, DefaultEmailDomain)),
      _password(ReadOrCreatePassword(credentials)) {}

engine::Task<bool> AuthDeviceId::LoginAsync() {
    // Filled in the handler and reported after it, since co_await is not allowed inside a catch
    // block.
    std::string failure;
    try {
        const engine::Task<platform::AccountUser> creation =
            authPlayer.CreateUserWithEmailAndPasswordAsync(_email, _password);
        SetUser(co_await creation);
        co_return true;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    const engine::Task<> report =
        errService.SendError(ErrorCode::SilentSignInError, failure, "DeviceId Register failed", std::nullopt);
    co_await report;
    co_return false;
}

engine::Task<> AuthDeviceId::LoginSilentAsync() {
    // Only the device account's own session counts: a run cut short while linking can leave the provider
    // account signed in, and taking it for the device account would start on an account without the data.
    const std::optional<platform::AccountUser> current = authPlayer.CurrentUser();
    if (current && current->email == _email) {
        SetCurrentUserIfExists();
        co_return;
    }
    // The other account's session is dropped before the device account signs in, so it is not kept
    // even if that sign-in then fails.
    if (current) {
        authPlayer.SignOut();
    }
    try {
        const engine::Task<platform::AccountUser> signIn =
            authPlayer.SignInWithEmailAndPasswordAsync(_email, _password);
        // Reached only on success; after a refused sign-in GetUser() still gives what it gave
        // before.
        SetUser(co_await signIn);
    } catch (const std::exception& error) {
        errService.SendError(ErrorCode::SilentSignInError, error.what(), "DeviceId SignIn Provider failed",
                             std::nullopt);
    }
}

platform::AccountCredential AuthDeviceId::GetCredential() const {
    return platform::AccountCredential::EmailPassword(_email, _password);
}

} // namespace varmo
