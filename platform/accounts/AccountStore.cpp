/*
 * Maps accounts, provider identities and sessions onto three SQLite tables. The lookups select the
 * same user columns in the same order, so ReadUser can turn any of their rows into an AccountUser,
 * and both kinds of new account go through Insert. Identities and sessions name their account by
 * id without a foreign key, so the code keeps the tables in step by changing related rows in one
 * transaction.
 */
#include "platform/accounts/AccountStore.h"

#include "platform/accounts/AccountException.h"
#include "platform/device/SecureRandom.h"

namespace platform {

namespace {

constexpr std::size_t userIdLength = 28;
// ReadUser reads these by position, 0 to 5, and FindByEmail appends its password columns as 6 to
// 8, so a column added or moved here shifts both.
constexpr std::string_view userColumns =
    "id, email, display_name, photo_address, created_at, last_sign_in_at";

// Runs at each opening. IF NOT EXISTS leaves existing tables as they are, so a column changed here
// does not reach a file made earlier. A@x and a@x count as one e-mail, while a UNIQUE column in
// SQLite may hold many NULLs, which is what provider accounts store there.
SqliteConnection OpenSchema(const std::filesystem::path& file) {
    SqliteConnection connection(file, SqliteSync::Durable);
    connection.Execute("CREATE TABLE IF NOT EXISTS accounts ("
                       "id TEXT PRIMARY KEY NOT NULL, email TEXT UNIQUE COLLATE NOCASE,"
                       "password_salt BLOB, password_iterations INTEGER, password_digest BLOB,"
                       "display_name TEXT NOT NULL DEFAULT '', photo_address TEXT NOT NULL DEFAULT '',"
                       "created_at INTEGER NOT NULL, last_sign_in_at INTEGER NOT NULL) STRICT;"
                       "CREATE TABLE IF NOT EXISTS provider_identities ("
                       "provider TEXT NOT NULL, identity_digest TEXT NOT NULL, account_id TEXT NOT NULL,"
                       "PRIMARY KEY (provider, identity_digest)) STRICT;"
                       "CREATE TABLE IF NOT EXISTS sessions ("
                       "session_digest TEXT PRIMARY KEY NOT NULL, account_id TEXT NOT NULL) STRICT;");
    return connection;
}

// Times are stored as whole milliseconds since the clock's epoch; the cast drops the rest, so
// 1,999 microseconds become 1.
std::int64_t Milliseconds(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

std::chrono::system_clock::time_point FromMilliseconds(std::int64_t milliseconds) {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(milliseconds));
}

AccountUser ReadUser(const SqliteStatement& row) {
    AccountUser user;
    user.id = row.ColumnText(0);
    user.email = row.ColumnText(1);
    user.displayName = row.ColumnText(2);
    user.photoAddress = row.ColumnText(3);
    user.creationTime = FromMilliseconds(row.ColumnInteger(4));
    user.lastSignInTime = FromMilliseconds(row.ColumnInteger(5));
    return user;
}

// The condition goes into the SQL as it stands, so pass fixed text with placeholders and bind the
// values afterwards.
std::string SelectUsers(std::string_view condition) {
    return "SELECT " + std::string(userColumns) + " FROM accounts WHERE " + std::string(condition);
}

} // namespace

AccountStore::AccountStore(const std::filesystem::path& file) : _connection(OpenSchema(file)) {}

std::optional<AccountUser> AccountStore::FindById(std::string_view id) {
    auto query = _connection.Prepare(SelectUsers("id = ?1"));
    query.Bind(1, id);
    return FindUser(query);
}

// An unknown digest makes the subquery NULL, and id = NULL matches no row, so the result is empty.
std::optional<AccountUser> AccountStore::FindBySession(std::string_view sessionDigest) {
    auto query =
        _connection.Prepare(SelectUsers("id = (SELECT account_id FROM sessions WHERE session_digest = ?1)"));
    query.Bind(1, sessionDigest);
    return FindUser(query);
}

// The digest condition leaves out accounts without a password. Insert and ReplacePassword write
// salt, iterations and digest together, so a returned row has all three.
std::optional<AccountStore::EmailAccount> AccountStore::FindByEmail(std::string_view email) {
    auto query = _connection.Prepare("SELECT " + std::string(userColumns) +
                                     ", password_salt, password_iterations, password_digest FROM accounts "
                                     "WHERE email = ?1 AND password_digest IS NOT NULL");
    query.Bind(1, email);
    if (!query.Step()) {
        return std::nullopt;
    }
    EmailAccount account{ReadUser(query), {query.ColumnBlob(6), query.ColumnInteger(7), query.ColumnBlob(8)}};
    query.Reset();
    return account;
}

std::optional<AccountUser> AccountStore::FindByProvider(std::string_view provider,
                                                        std::string_view identityDigest) {
    auto query = _connection.Prepare(SelectUsers("id = (SELECT account_id FROM provider_identities "
                                                 "WHERE provider = ?1 AND identity_digest = ?2)"));
    query.Bind(1, provider).Bind(2, identityDigest);
    return FindUser(query);
}

AccountUser AccountStore::CreateEmailAccount(std::string_view email,
                                             const PasswordHasher::SaltedHash& password,
                                             std::chrono::system_clock::time_point now,
                                             const std::optional<std::string>& wantedId) {
    // Looking first turns a duplicate into EmailAlreadyInUse; left to the UNIQUE column, the
    // insert would fail with a plain constraint error.
    auto existing = _connection.Prepare("SELECT 1 FROM accounts WHERE email = ?1");
    existing.Bind(1, email);
    if (existing.Step()) {
        throw AccountException(AccountError::EmailAlreadyInUse, "The e-mail already has an account");
    }
    AccountUser user;
    _connection.InTransaction([&] {
        // An empty wanted id counts as none. The lookup shares the transaction with the insert, so
        // an id found free is still free when used; a taken one gives way to a random id.
        const bool wantedIsFree = wantedId && !wantedId->empty() && !FindById(*wantedId);
        user = Insert(email, &password, now,
                      wantedIsFree ? *wantedId : SecureRandom::AlphanumericId(userIdLength));
    });
    return user;
}

void AccountStore::ReplacePassword(std::string_view id, const PasswordHasher::SaltedHash& password) {
    _connection.InTransaction([&] {
        _connection
            .Prepare("UPDATE accounts SET password_salt = ?2, password_iterations = ?3, password_digest = ?4 "
                     "WHERE id = ?1")
            .Bind(1, id)
            .Bind(2, password.salt)
            .Bind(3, password.iterations)
            .Bind(4, password.digest)
            .Run();
        _connection.Prepare("DELETE FROM sessions WHERE account_id = ?1").Bind(1, id).Run();
    });
}

AccountUser AccountStore::CreateProviderAccount(std::string_view provider, std::string_view identityDigest,
                                                std::chrono::system_clock::time_point now) {
    AccountUser user;
    // Both rows or neither: without its identity row the account could not be reached by a
    // sign-in, since it has no e-mail or password either.
    _connection.InTransaction([&] {
        user = Insert({}, nullptr, now, SecureRandom::AlphanumericId(userIdLength));
        _connection
            .Prepare(
                "INSERT INTO provider_identities (provider, identity_digest, account_id) VALUES (?1, ?2, ?3)")
            .Bind(1, provider)
            .Bind(2, identityDigest)
            .Bind(3, user.id)
            .Run();
    });
    return user;
}

void AccountStore::RecordSignIn(std::string_view id, std::string_view sessionDigest,
                                std::chrono::system_clock::time_point now) {
    _connection.InTransaction([&] {
        _connection.Prepare("UPDATE accounts SET last_sign_in_at = ?2 WHERE id = ?1")
            .Bind(1, id)
            .Bind(2, Milliseconds(now))
            .Run();
        _connection.Prepare("INSERT INTO sessions (session_digest, account_id) VALUES (?1, ?2)")
            .Bind(1, sessionDigest)
            .Bind(2, id)
            .Run();
    });
}

void AccountStore::RemoveSession(std::string_view sessionDigest) {
    _connection.Prepare("DELETE FROM sessions WHERE session_digest = ?1").Bind(1, sessionDigest).Run();
}

void AccountStore::UpdateDisplayName(std::string_view id, std::string_view displayName) {
    _connection.Prepare("UPDATE accounts SET display_name = ?2 WHERE id = ?1")
        .Bind(1, id)
        .Bind(2, displayName)
        .Run();
}

void AccountStore::Delete(std::string_view id) {
    _connection.InTransaction([&] {
        // The rows that refer to the account go with it, or they would keep naming an id that no
        // longer exists.
        for (const char* sql : {"DELETE FROM sessions WHERE account_id = ?1",
                                "DELETE FROM provider_identities WHERE account_id = ?1",
                                "DELETE FROM accounts WHERE id = ?1"}) {
            _connection.Prepare(sql).Bind(1, id).Run();
        }
    });
}

// Expects a query with its values bound. The id is the primary key, so the conditions used here
// match at most one row, and it is copied before the reset ends the read.
std::optional<AccountUser> AccountStore::FindUser(SqliteStatement& query) {
    if (!query.Step()) {
        return std::nullopt;
    }
    AccountUser user = ReadUser(query);
    query.Reset();
    return user;
}

AccountUser AccountStore::Insert(std::string_view email, const PasswordHasher::SaltedHash* password,
                                 std::chrono::system_clock::time_point now, std::string id) {
    AccountUser user;
    user.id = std::move(id);
    user.email = std::string(email);
    // The round trip through milliseconds gives the returned user the same times as a later read
    // from the file.
    user.creationTime = FromMilliseconds(Milliseconds(now));
    user.lastSignInTime = user.creationTime;

    auto insert = _connection.Prepare(
        "INSERT INTO accounts (id, email, password_salt, password_iterations, password_digest, created_at,"
        " last_sign_in_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6)");
    insert.Bind(1, user.id).Bind(6, Milliseconds(now));
    // No password means a provider account. Its e-mail is stored as NULL, not as an empty string,
    // because a second empty string would break the UNIQUE rule.
    if (password != nullptr) {
        insert.Bind(2, email).Bind(3, password->salt).Bind(4, password->iterations).Bind(5, password->digest);
    } else {
        insert.BindNull(2).BindNull(3).BindNull(4).BindNull(5);
    }
    insert.Run();
    return user;
}

} // namespace platform
