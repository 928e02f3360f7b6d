#include "game/backend/services/AuthDeviceId.h"

#include "engine/core/Log.h"
#include "game/backend/services/ErrorService.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "platform/accounts/AccountException.h"
#include "platform/device/SecureRandom.h"

#include <exception>
#include <tuple>
#include <utility>

namespace varmo {

namespace {

constexpr std::size_t PasswordBytes = 32;

// The stored password, or a new one that is stored; true when it is new.
std::pair<std::string, bool> ReadOrCreatePassword(platform::CredentialStore& credentials) {
    if (std::optional<std::string> stored = credentials.Get(AuthDeviceId::PasswordKey)) {
        return {std::move(*stored), false};
    }
    std::string password = platform::SecureRandom::HexToken(PasswordBytes);
    credentials.Set(AuthDeviceId::PasswordKey, password);
    return {std::move(password), true};
}

bool IsWrongPassword(const std::exception& error) {
    const auto* accountError = dynamic_cast<const platform::AccountException*>(&error);
    return accountError != nullptr && accountError->Error() == platform::AccountError::WrongPassword;
}

} // namespace

AuthDeviceId::AuthDeviceId(platform::AccountService& authPlayer, ErrorService& errService,
                           platform::CredentialStore& credentials, std::string deviceUniqueId)
    : AuthMethod(authPlayer, errService),
      _email(std::move(deviceUniqueId) + "@" +
             PlayerPrefsHandler::Store().GetString(EmailDomainSettingKey, DefaultEmailDomain)) {
    std::tie(_password, _passwordIsNew) = ReadOrCreatePassword(credentials);
}

engine::Task<bool> AuthDeviceId::LoginAsync() {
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
    if (current) {
        authPlayer.SignOut();
    }
    std::string failure;
    bool lostPassword = false;
    try {
        const engine::Task<platform::AccountUser> signIn =
            authPlayer.SignInWithEmailAndPasswordAsync(_email, _password);
        SetUser(co_await signIn);
        co_return;
    } catch (const std::exception& error) {
        failure = error.what();
        // The password was made on this start, so the stored one was lost: the account is still the
        // reader's, and this device may give it the new password.
        lostPassword = _passwordIsNew && IsWrongPassword(error);
    }
    if (lostPassword) {
        try {
            const engine::Task<platform::AccountUser> recovery =
                authPlayer.RecoverDeviceAccountAsync(_email, _password);
            SetUser(co_await recovery);
            _passwordIsNew = false;
            engine::Log::Warning("varmo - the device account's password was lost; the account was recovered");
            co_return;
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }
    errService.SendError(ErrorCode::SilentSignInError, failure, "DeviceId SignIn Provider failed",
                         std::nullopt);
}

platform::AccountCredential AuthDeviceId::GetCredential() const {
    return platform::AccountCredential::EmailPassword(_email, _password);
}

} // namespace varmo
