#pragma once

#include "engine/async/Task.h"
#include "platform/accounts/AccountCredential.h"
#include "platform/accounts/AccountUser.h"
#include "platform/accounts/SignedInUserSource.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The hosted authentication service as the game uses it: e-mail and password accounts, provider
// credentials, re-authentication, profile update, account deletion and a session that survives restarts.
// Asynchronous calls complete on the main thread; failures arrive as AccountException. Main thread only.
class AccountService : public SignedInUserSource {
public:
    // The signed-in user; restored from the saved session when the service starts.
    virtual std::optional<AccountUser> CurrentUser() const = 0;
    std::optional<std::string> SignedInUserId() const final;

    // Creates the account and signs it in.
    virtual engine::Task<AccountUser> CreateUserWithEmailAndPasswordAsync(std::string email,
                                                                          std::string password) = 0;
    virtual engine::Task<AccountUser> SignInWithEmailAndPasswordAsync(std::string email,
                                                                      std::string password) = 0;
    // A provider credential signs in the one local account of that provider identity, making it the
    // first time; an e-mail credential works as SignInWithEmailAndPasswordAsync.
    virtual engine::Task<AccountUser> SignInWithCredentialAsync(AccountCredential credential) = 0;
    // The sign-in methods registered for an e-mail ("password" for an e-mail account); empty when none.
    virtual engine::Task<std::vector<std::string>> FetchProvidersForEmailAsync(std::string email) = 0;
    virtual engine::Task<> UpdateDisplayNameAsync(std::string displayName) = 0;
    // Confirms that the credential belongs to the signed-in user.
    virtual engine::Task<> ReauthenticateAsync(AccountCredential credential) = 0;
    // Gives the e-mail account of this device a new password after the device lost the old one, and signs it
    // in: the device account is the reader's, and the device is its proof. Any other e-mail is refused
    // (AccountError::InvalidCredential); an e-mail without an account fails with UserNotFound.
    virtual engine::Task<AccountUser> RecoverDeviceAccountAsync(std::string email, std::string password) = 0;
    // Deletes the signed-in user's account and signs out.
    virtual engine::Task<> DeleteUserAsync() = 0;
    // Signs out at once and forgets the saved session.
    virtual void SignOut() = 0;
};

} // namespace platform
