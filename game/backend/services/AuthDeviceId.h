#pragma once

#include "game/backend/services/AuthMethod.h"
#include "platform/device/CredentialStore.h"

#include <string>
#include <string_view>

namespace varmo {

// The device account: the e-mail account that every install owns first, so that a reader needs no other
// account to read. Its e-mail is the device's unique id at a configured domain; its password is a random
// secret made on the install's first start and kept only in the secure credential store, never logged.
class AuthDeviceId : public AuthMethod {
public:
    // The setting that holds the e-mail domain of device accounts, and its value when it is not set.
    static constexpr std::string_view EmailDomainSettingKey = "device_account_domain";
    static constexpr std::string_view DefaultEmailDomain = "devices.varmo.invalid";
    // The credential-store key of the device account's password.
    static constexpr std::string_view PasswordKey = "device_account.password";

    // Reads the password from the store, or makes one and stores it when the store has none yet. Throws when
    // the store or the random generator fails: the account must never get a weaker or unsaved password.
    AuthDeviceId(platform::AccountService& authPlayer, ErrorService& errService,
                 platform::CredentialStore& credentials, std::string deviceUniqueId);

    // Creates the device account and signs it in.
    engine::Task<bool> LoginAsync() override;
    // Takes the signed-in user, or signs the device account in with its password. When the password had to
    // be made anew on this start (the stored one was lost) and the account refuses it, the account is
    // recovered on this device with the new password rather than left behind.
    engine::Task<> LoginSilentAsync() override;
    bool IsAuthorized() const override { return false; }
    AuthProvider GetAuthTypeEnum() const override { return AuthProvider::DeviceId; }

    // The device account's e-mail, by which the authentication service is asked whether it exists.
    const std::string& GetEmail() const { return _email; }
    // The e-mail and password, for signing the device account in again before it is removed.
    platform::AccountCredential GetCredential() const;

private:
    std::string _email;
    std::string _password;
    bool _passwordIsNew = false;
};

} // namespace varmo
