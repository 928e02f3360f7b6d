#pragma once

#include "engine/async/AsyncOwner.h"
#include "platform/accounts/AccountService.h"
#include "platform/accounts/AccountStore.h"
#include "platform/accounts/PasswordHasher.h"
#include "platform/storage/BackgroundJobs.h"

#include <filesystem>
#include <memory>

namespace platform {

class CredentialStore;

// The accounts service of this machine, standing in for the hosted one: accounts in a SQLite file of the
// user data folder, passwords only as salted PBKDF2 hashes, and a random session token in the credential
// store so that the next start is signed in again without asking. Hashing and disk work run on a
// background thread. Several local accounts can live in one file; one is signed in at a time.
// The credential store must outlive the service.
class LocalAccountService : public AccountService, public engine::AsyncOwner {
public:
    // Restores the saved session, if it still names an account. deviceUniqueId names this device: its
    // e-mail account (the device's id before the "@") is the one RecoverDeviceAccountAsync may recover, and
    // the credential store remembers its user id, so that an accounts file lost to damage gives the device
    // account back under the same id and with it the reader's record.
    LocalAccountService(const std::filesystem::path& file, CredentialStore& credentials,
                        std::int64_t passwordIterations = PasswordHasher::defaultIterations,
                        std::string deviceUniqueId = {});

    std::optional<AccountUser> CurrentUser() const override { return _currentUser; }

    engine::Task<AccountUser> CreateUserWithEmailAndPasswordAsync(std::string email,
                                                                  std::string password) override;
    engine::Task<AccountUser> SignInWithEmailAndPasswordAsync(std::string email,
                                                              std::string password) override;
    engine::Task<AccountUser> SignInWithCredentialAsync(AccountCredential credential) override;
    engine::Task<std::vector<std::string>> FetchProvidersForEmailAsync(std::string email) override;
    engine::Task<> UpdateDisplayNameAsync(std::string displayName) override;
    engine::Task<> ReauthenticateAsync(AccountCredential credential) override;
    engine::Task<AccountUser> RecoverDeviceAccountAsync(std::string email, std::string password) override;
    engine::Task<> DeleteUserAsync() override;
    void SignOut() override;

    // The credential-store key of the session token.
    static constexpr const char* sessionKey = "accounts.session";
    // The credential-store key of the device account's user id.
    static constexpr const char* deviceUserIdKey = "accounts.device_user_id";

private:
    // Runs on the worker: finds (or makes) the account a credential proves, without signing it in.
    AccountUser Authenticate(const AccountCredential& credential, bool createProviderAccount);
    // Runs on the worker: opens a new session for the account in place of the saved one.
    AccountUser StartSession(const std::string& id);
    // Signs in with what a worker job proved, once it is back on the main thread.
    engine::Task<AccountUser> SignIn(std::function<AccountUser()> job);
    // Runs job on the worker; the task completes on the main thread.
    template <class T> engine::Task<T> Run(std::function<T()> job);
    const AccountUser& RequireUser() const;
    bool IsDeviceEmail(std::string_view email) const;

    CredentialStore& _credentials;
    PasswordHasher _hasher;
    std::string _deviceUniqueId;
    std::unique_ptr<AccountStore> _store;
    std::optional<AccountUser> _currentUser;
    BackgroundJobs _jobs;
};

} // namespace platform
