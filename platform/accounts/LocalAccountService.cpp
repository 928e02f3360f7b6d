/*
 * Runs account work as jobs on a background thread and keeps the signed-in user on the main
 * thread. Each sign-in passes through SignIn: its job proves, makes or recovers the account on the
 * worker and calls StartSession, and SignIn then publishes the user in _currentUser. The jobs do
 * not touch _currentUser, so it needs no lock. The credential store keeps the session token and
 * the accounts file its digest; the constructor matches the two at the next start.
 */
#include "platform/accounts/LocalAccountService.h"

#include "engine/core/Log.h"
#include "platform/accounts/AccountException.h"
#include "platform/accounts/TokenDigest.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/SecureRandom.h"
#include "platform/storage/StorageException.h"

namespace platform {

namespace {

constexpr std::size_t sessionTokenBytes = 32;
constexpr const char* passwordProvider = "password";

// The first '@' needs text on both sides: a@b has it at 1 of 3 characters and passes, while @b (at
// 0) and a@ (at 1, where 1 + 1 equals the size) are refused.
void CheckEmailCredential(std::string_view email, std::string_view password) {
    const std::size_t at = email.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == email.size() || password.empty()) {
        throw AccountException(AccountError::InvalidCredential,
                               "An e-mail account needs an e-mail and a password");
    }
}

// The name "password" is how FetchProvidersForEmailAsync reports e-mail accounts, so a provider
// may not use it.
void CheckProviderCredential(const AccountCredential& credential) {
    if (credential.Identity().empty() || credential.Secret().empty() ||
        credential.Identity() == passwordProvider) {
        throw AccountException(AccountError::InvalidCredential,
                               "A provider credential needs a provider and a token");
    }
}

} // namespace

// The lookup below runs on the calling thread, which the store allows because no job is queued
// yet. _jobs is declared last and so destroyed first, while the store and hasher that its jobs use
// still exist.
LocalAccountService::LocalAccountService(const std::filesystem::path& file, CredentialStore& credentials,
                                         std::int64_t passwordIterations, std::string deviceUniqueId)
    : _credentials(credentials), _hasher(passwordIterations), _deviceUniqueId(std::move(deviceUniqueId)),
      _store(std::make_unique<AccountStore>(file)), _jobs(engine::MainThreadQueue::Current()) {
    if (const auto token = _credentials.Get(sessionKey)) {
        _currentUser = _store->FindBySession(TokenDigest::Of(*token));
        // The token no longer matches a session, for instance after ReplacePassword, so it is
        // dropped and the next start does not try it again.
        if (!_currentUser) {
            engine::Log::Warning("varmo - accounts: the saved session has ended; nobody is signed in");
            _credentials.Remove(sessionKey);
        }
    }
}

// Other exceptions, such as an AccountException from the job itself, pass through unchanged. With
// T void, returning job() is still valid, so one body serves both cases.
template <class T> engine::Task<T> LocalAccountService::Run(std::function<T()> job) {
    // Storage failures reach the game as AccountError::Unavailable, like any other accounts failure.
    return _jobs.Run<T>([job = std::move(job)]() -> T {
        try {
            return job();
        } catch (const StorageException& error) {
            throw AccountException(AccountError::Unavailable, error.what());
        }
    });
}

engine::Task<AccountUser> LocalAccountService::CreateUserWithEmailAndPasswordAsync(std::string email,
                                                                                   std::string password) {
    return SignIn([this, email = std::move(email), password = std::move(password)] {
        CheckEmailCredential(email, password);
        const bool device = IsDeviceEmail(email);
        // The device account made again after its accounts file was lost keeps the id its record is under.
        const std::optional<std::string> earlierId =
            device ? _credentials.Get(deviceUserIdKey) : std::nullopt;
        const AccountUser user = _store->CreateEmailAccount(email, _hasher.Hash(password),
                                                            std::chrono::system_clock::now(), earlierId);
        if (device) {
            // Remembered after the account exists, so a refused e-mail leaves the earlier id in
            // place.
            _credentials.Set(deviceUserIdKey, user.id);
        }
        return StartSession(user.id);
    });
}

engine::Task<AccountUser> LocalAccountService::SignInWithEmailAndPasswordAsync(std::string email,
                                                                               std::string password) {
    return SignInWithCredentialAsync(AccountCredential::EmailPassword(std::move(email), std::move(password)));
}

engine::Task<AccountUser> LocalAccountService::SignInWithCredentialAsync(AccountCredential credential) {
    return SignIn([this, credential = std::move(credential)] {
        return StartSession(Authenticate(credential, true).id);
    });
}

engine::Task<std::vector<std::string>> LocalAccountService::FetchProvidersForEmailAsync(std::string email) {
    return Run<std::vector<std::string>>([this, email = std::move(email)] {
        std::vector<std::string> providers;
        if (_store->FindByEmail(email)) {
            providers.emplace_back(passwordProvider);
        }
        return providers;
    });
}

engine::Task<> LocalAccountService::UpdateDisplayNameAsync(std::string displayName) {
    const std::string id = RequireUser().id;
    const engine::Task<> update =
        Run<void>([this, id, displayName] { _store->UpdateDisplayName(id, displayName); });
    co_await update;
    // The signed-in user may have changed during the await. Without comparing the id copied
    // beforehand, the new name could land on another user.
    if (_currentUser && _currentUser->id == id) {
        _currentUser->displayName = displayName;
    }
}

engine::Task<> LocalAccountService::ReauthenticateAsync(AccountCredential credential) {
    const std::string id = RequireUser().id;
    const engine::Task<> check = Run<void>([this, id, credential = std::move(credential)] {
        // With false, an unknown provider identity fails with UserNotFound and no account is made
        // for it. The session and _currentUser stay as they were.
        if (Authenticate(credential, false).id != id) {
            throw AccountException(AccountError::UserMismatch, "The credential belongs to another account");
        }
    });
    co_await check;
}

engine::Task<AccountUser> LocalAccountService::RecoverDeviceAccountAsync(std::string email,
                                                                         std::string password) {
    return SignIn([this, email = std::move(email), password = std::move(password)] {
        CheckEmailCredential(email, password);
        // Tested before the lookup, so another e-mail gets the same refusal whether or not it has
        // an account.
        if (!IsDeviceEmail(email)) {
            throw AccountException(AccountError::InvalidCredential,
                                   "Only this device's own account can be recovered");
        }
        const auto account = _store->FindByEmail(email);
        if (!account) {
            throw AccountException(AccountError::UserNotFound, "No account has this e-mail");
        }
        // The lost password's sessions end with it.
        _store->ReplacePassword(account->user.id, _hasher.Hash(password));
        _credentials.Set(deviceUserIdKey, account->user.id);
        return StartSession(account->user.id);
    });
}

engine::Task<> LocalAccountService::DeleteUserAsync() {
    const std::string id = RequireUser().id;
    const engine::Task<> deletion = Run<void>([this, id] {
        // The account goes first: if that fails, the exception skips the token and the reset
        // below, and the user stays signed in.
        _store->Delete(id);
        _credentials.Remove(sessionKey);
    });
    co_await deletion;
    if (_currentUser && _currentUser->id == id) {
        _currentUser.reset();
    }
}

void LocalAccountService::SignOut() {
    _currentUser.reset();
    const auto token = _credentials.Get(sessionKey);
    if (!token) {
        return;
    }
    // The saved token goes first, so a restart right after signing out never signs in again.
    _credentials.Remove(sessionKey);
    // The user and token are already gone, so the session row is removed in the background and
    // nothing waits for it.
    Run<void>([this, digest = TokenDigest::Of(*token)] { _store->RemoveSession(digest); });
}

AccountUser LocalAccountService::Authenticate(const AccountCredential& credential,
                                              bool createProviderAccount) {
    if (credential.GetKind() == AccountCredential::Kind::EmailPassword) {
        CheckEmailCredential(credential.Identity(), credential.Secret());
        const auto account = _store->FindByEmail(credential.Identity());
        if (!account) {
            throw AccountException(AccountError::UserNotFound, "No account has this e-mail");
        }
        if (!PasswordHasher::Verify(credential.Secret(), account->password)) {
            throw AccountException(AccountError::WrongPassword, "The password is wrong");
        }
        return account->user;
    }
    CheckProviderCredential(credential);
    // The token's digest is the identity: the same provider and token find the same account each
    // time, and a different token counts as a different identity.
    const std::string identity = TokenDigest::Of(credential.Secret());
    if (auto user = _store->FindByProvider(credential.Identity(), identity)) {
        return *user;
    }
    if (!createProviderAccount) {
        throw AccountException(AccountError::UserNotFound,
                               "No account has this " + credential.Identity() + " identity");
    }
    return _store->CreateProviderAccount(credential.Identity(), identity, std::chrono::system_clock::now());
}

// Drops the saved token's session, records the new token's digest, then saves the token itself.
// Saving comes last, so the credential store does not receive a token whose session is not yet
// recorded.
AccountUser LocalAccountService::StartSession(const std::string& id) {
    const std::string token = SecureRandom::HexToken(sessionTokenBytes);
    if (const auto previous = _credentials.Get(sessionKey)) {
        _store->RemoveSession(TokenDigest::Of(*previous));
    }
    _store->RecordSignIn(id, TokenDigest::Of(token), std::chrono::system_clock::now());
    _credentials.Set(sessionKey, token);
    // Read after RecordSignIn, so the returned user carries the new sign-in time.
    auto user = _store->FindById(id);
    if (!user) {
        throw AccountException(AccountError::UserNotFound, "The account was removed while signing in");
    }
    return *user;
}

// A failed job throws out of the co_await, so _currentUser changes only when the sign-in
// succeeded.
engine::Task<AccountUser> LocalAccountService::SignIn(std::function<AccountUser()> job) {
    const engine::Task<AccountUser> signIn = Run<AccountUser>(std::move(job));
    AccountUser user = co_await signIn;
    _currentUser = user;
    co_return user;
}

// The size test keeps the index in range, and an empty device id matches nothing. With the id abc,
// abc@x matches, while abcd@x and abc alone do not.
bool LocalAccountService::IsDeviceEmail(std::string_view email) const {
    return !_deviceUniqueId.empty() && email.size() > _deviceUniqueId.size() &&
           email.substr(0, _deviceUniqueId.size()) == _deviceUniqueId && email[_deviceUniqueId.size()] == '@';
}

const AccountUser& LocalAccountService::RequireUser() const {
    if (!_currentUser) {
        throw AccountException(AccountError::NoSignedInUser, "Nobody is signed in");
    }
    return *_currentUser;
}

} // namespace platform
