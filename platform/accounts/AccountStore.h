#pragma once

#include "platform/accounts/AccountUser.h"
#include "platform/accounts/PasswordHasher.h"
#include "platform/storage/SqliteConnection.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The local accounts on disk (one SQLite file): profiles, salted password hashes, provider identities
// and sessions, the last two only as token digests. E-mails compare without regard to ASCII case.
// Not thread-safe: LocalAccountService uses it from one thread at a time.
class AccountStore {
public:
    struct EmailAccount {
        AccountUser user;
        PasswordHasher::SaltedHash password;
    };

    explicit AccountStore(const std::filesystem::path& file);

    std::optional<AccountUser> FindById(std::string_view id);
    std::optional<AccountUser> FindBySession(std::string_view sessionDigest);
    std::optional<EmailAccount> FindByEmail(std::string_view email);
    std::optional<AccountUser> FindByProvider(std::string_view provider, std::string_view identityDigest);

    // Throws AccountException (EmailAlreadyInUse) when the e-mail has an account. The account gets
    // wantedId when that is given and free, else a new random id.
    AccountUser CreateEmailAccount(std::string_view email, const PasswordHasher::SaltedHash& password,
                                   std::chrono::system_clock::time_point now,
                                   const std::optional<std::string>& wantedId = std::nullopt);
    // Sets a new password and ends every session of the account, in one transaction.
    void ReplacePassword(std::string_view id, const PasswordHasher::SaltedHash& password);
    AccountUser CreateProviderAccount(std::string_view provider, std::string_view identityDigest,
                                      std::chrono::system_clock::time_point now);

    // Stamps the sign-in time and opens a session, in one transaction.
    void RecordSignIn(std::string_view id, std::string_view sessionDigest,
                      std::chrono::system_clock::time_point now);
    void RemoveSession(std::string_view sessionDigest);
    void UpdateDisplayName(std::string_view id, std::string_view displayName);
    // Removes the account with its provider identities and sessions.
    void Delete(std::string_view id);

private:
    std::optional<AccountUser> FindUser(SqliteStatement& query);
    AccountUser Insert(std::string_view email, const PasswordHasher::SaltedHash* password,
                       std::chrono::system_clock::time_point now, std::string id);

    SqliteConnection _connection;
};

} // namespace platform
