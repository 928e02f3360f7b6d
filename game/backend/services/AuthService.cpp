/*
 * Signs the reader in, links a provider account, signs out and deletes the account, keeping three
 * pieces of state in step: the current method, the signed-in user and the login type.
 * AuthenticationAsync tries silent sign-ins before it registers a device account, and the user
 * member is how it learns whether one of them worked. AuthorizeAsync is a chain whose order
 * protects the data: back up, sign in, move, store the link, set up, remove the device account,
 * send analytics. Sign-out and deletion both upload the reading progress first, because the upload
 * needs a signed-in user and reads the settings that are cleared next.
 */
#include "game/backend/services/AuthService.h"

#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "game/backend/services/AnalyticController.h"
#include "game/backend/services/DbService.h"
#include "game/backend/services/ErrorService.h"
#include "game/backend/services/RegistrationReward.h"
#include "game/backend/services/TimeService.h"
#include "game/backend/services/TimeSource.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/LocalDateTimeText.h"

#include <exception>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace varmo {

namespace {

// The entry under which SetupUserData stores the signed-in account's e-mail.
constexpr std::string_view EmailEntry = "email";

// The per-book settings that the progress copy keeps in the user's node.
constexpr std::array<std::string_view, 7> ProgressKeys = {
    PlayerPrefsHandler::SECONDS_INT,       PlayerPrefsHandler::NODE_INT,
    PlayerPrefsHandler::BACKGROUND_INT,    PlayerPrefsHandler::BACKGROUND_SOUND_INT,
    PlayerPrefsHandler::MELODY_SOUND_INT,  PlayerPrefsHandler::EVENT_DRESS_ID_INT,
    PlayerPrefsHandler::EVENT_HAIR_ID_INT,
};

// The other per-book settings of an open chapter, which the chapter end clears too; left behind they would
// carry one account's chapter into the next account's.
constexpr std::array<std::string_view, 9> ChapterKeys = {
    PlayerPrefsHandler::COSTUMIZATION_ID_INT,
    PlayerPrefsHandler::BACKGROUND_X_POSITION_INT,
    PlayerPrefsHandler::BACKGROUND_Y_POSITION_INT,
    PlayerPrefsHandler::BACKGROUND_SCALE_INT,
    PlayerPrefsHandler::BACKGROUND_SERIALIZED,
    PlayerPrefsHandler::MC_STAT_STR,
    PlayerPrefsHandler::NPC_STAT_STR,
    PlayerPrefsHandler::CNPC_STAT_STR,
    PlayerPrefsHandler::CASHBACK_INT,
};

// The name is appended without a separator, so base key "a" and book "b" give "ab". Saving and
// clearing both build their keys here, which keeps them on the same settings.
std::string BookKey(std::string_view baseKey, const Book& book) {
    return std::string(baseKey) + book.name;
}

} // namespace

// The method list and the current method are bound by their default initialisers in the class,
// after the four methods are built, so the methods must stay declared before them.
AuthService::AuthService(ErrorService& errorService, platform::AccountService& authPlayer,
                         platform::DatabaseReference reference, TimeService& timeService,
                         const TimeSource& clock, AnalyticController& analyticController,
                         DbService& dbService, SignInServices signIn)
    : _errorService(errorService), _timeService(timeService), _clock(clock),
      _analyticController(analyticController), _dbService(dbService), _authPlayer(authPlayer),
      _reference(std::move(reference)), _gamesPlatform(signIn.gamesPlatform),
      _apple(authPlayer, errorService),
      _deviceAccount(authPlayer, errorService, signIn.credentials, std::move(signIn.deviceUniqueId)),
      _socialNetworkAccount(authPlayer, errorService, signIn.socialNetwork),
      _gamesPlatformAccount(authPlayer, errorService, signIn.gamesPlatform) {}

engine::Task<> AuthService::AuthenticationAsync() {
    engine::Log::Info("varmo - Authentication Type: " +
                      PlayerPrefsHandler::Store().GetString(PlayerPrefsHandler::LINKED_STR));
    const engine::Task<bool> savedProvider = AuthWithSavedProvider();
    if (!co_await savedProvider) {
        const engine::Task<std::optional<bool>> check = CheckAccountExists();
        const std::optional<bool> exists = co_await check;
        // The answer has three states. Yes signs in, no registers, and none, after a failed query,
        // does neither: registering on a guess could clash with an account that exists. That case
        // ends in the exception below.
        if (exists && *exists) {
            const engine::Task<> signIn = AuthorizeSilentAsync(AuthProvider::DeviceId);
            co_await signIn;
        } else if (exists) {
            const engine::Task<> registration = RegistrationAsync();
            co_await registration;
        }
    }
    if (!_user) {
        throw std::runtime_error("varmo - the start-up sign-in ended with nobody signed in");
    }
}

// The referral and achievement objects are held by reference across the awaits, so they must
// outlive the task.
engine::Task<> AuthService::AuthorizeAsync(AuthProvider provider,
                                           std::reference_wrapper<IReferralSetup> referral,
                                           std::reference_wrapper<IAchievementSetup> achievements) {
    // The id is copied now because LoginWithProvider replaces the user, and RemoveDeviceAccount
    // later needs to know which account was left behind.
    const std::string deviceUserId = RequireUser().id;
    const engine::Task<std::optional<std::string>> read = BackupCurrentUserData();
    const std::optional<std::string> backup = co_await read;
    // The task ends normally here and after a failed provider sign-in, so a caller tells these
    // cases from a finished link by IsAuthorized, which still answers for the device account.
    if (!backup) {
        co_return;
    }
    const engine::Task<bool> login = LoginWithProvider(provider);
    if (!co_await login) {
        co_return;
    }
    // Until the new account holds the data, the device account is the only place it lives.
    const LoginTypeEnum deviceLoginType = _loginType;
    // A catch block cannot contain co_await, so the exception is kept here and the way back to the
    // device account runs after the handler.
    std::exception_ptr failure;
    try {
        const engine::Task<LoginTypeEnum> loginType = DetermineLoginType();
        _loginType = co_await loginType;
        // A provider account that already has a record keeps it: the backup is not written over
        // it, and the device account's data goes when its node is removed below.
        if (_loginType == LoginTypeEnum::SignInNew) {
            const engine::Task<> move = MoveBackupToCurrentUser(*backup);
            co_await move;
        }
        // Only now does the provider account hold the reader's data; until the link is stored, a new start
        // signs in to the device account, which still holds it too.
        PlayerPrefsHandler::Store().SetString(PlayerPrefsHandler::LINKED_STR,
                                              std::string(AuthProviderName(provider)));
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (failure) {
        const engine::Task<> back = ReturnToDeviceAccount();
        co_await back;
        // DetermineLoginType may already have stored the provider account's type, which does not
        // describe the device account that is signed in again.
        _loginType = deviceLoginType;
        std::rethrow_exception(failure);
    }
    // The link is stored by now, so a failure from here on no longer leads back to the device
    // account: the next start tries the provider first.
    const engine::Task<> setup = SetupUserData(referral, achievements);
    co_await setup;
    const engine::Task<> removal = RemoveDeviceAccount(deviceUserId);
    co_await removal;
    // This comes last because the removal switches accounts for a while. If the removal fails, its
    // exception skips the analytics.
    const engine::Task<> analytics = SendAnalytics(referral);
    co_await analytics;
}

engine::Task<> AuthService::SignOut(std::vector<Book> books) {
    const engine::Task<> upload = SaveProgress(books);
    co_await upload;
    // This must follow the upload, which reads the same settings. An upload that throws leaves the
    // method before this point, and the settings are kept.
    DeletePlayerProgressPrefs(books);
    _authPlayer.SignOut();
    _user.reset();
    _analyticController.SendAnalyticEvent(AnalyticEventType::Logout, {});
    // The methods are compared by address, so this asks whether the games-platform method object
    // is the current one. That platform has a sign-out of its own besides the authentication
    // client's.
    if (&_currentAuth.get() == &_gamesPlatformAccount) {
        _gamesPlatform.SignOut();
    }
}

engine::Task<> AuthService::DeleteAcount(std::vector<Book> books) {
    const engine::Task<> upload = SaveProgress(books);
    co_await upload;
    DeletePlayerProgressPrefs(books);
    const engine::Task<> deletion = _authPlayer.DeleteUserAsync();
    co_await deletion;
    // Reached only when the deletion has succeeded; after a failed one GetUserId still returns the
    // account's id.
    _user.reset();
}

UserMetadata AuthService::GetUserMetadata() const {
    if (!_user) {
        return {};
    }
    UserMetadata metadata{_user->displayName, _user->email, _user->id, std::nullopt};
    // An empty address leaves PhotoUrl without a value, so a reader of the metadata can tell "no
    // photo" from an address.
    if (!_user->photoAddress.empty()) {
        metadata.PhotoUrl = _user->photoAddress;
    }
    // An account made from a games-platform credential has no e-mail of its own.
    if (PlayerPrefsHandler::Store().GetString(PlayerPrefsHandler::LINKED_STR) == AuthGoogle::CredentialType) {
        // When the platform has no current identity, the account's own e-mail stays in place, even
        // if it is empty.
        if (const std::optional<platform::ProviderIdentity> identity = _gamesPlatform.CurrentIdentity()) {
            metadata.Email = identity->email;
        }
    }
    return metadata;
}

std::string AuthService::GetUserId() const {
    return _user ? _user->id : std::string();
}

engine::Task<bool> AuthService::AuthWithSavedProvider() {
    const platform::SettingsStore& settings = PlayerPrefsHandler::Store();
    if (!settings.HasKey(PlayerPrefsHandler::LINKED_STR)) {
        co_return false;
    }
    const std::string linked = settings.GetString(PlayerPrefsHandler::LINKED_STR);
    // The device account is the fallback for a stored name that matches none of the three
    // providers below, so an unknown name still leads to a sign-in attempt.
    AuthProvider provider = AuthProvider::DeviceId;
    for (const AuthProvider named : {AuthProvider::Google, AuthProvider::Apple, AuthProvider::Facebook}) {
        if (linked == AuthProviderName(named)) {
            provider = named;
        }
    }
    const engine::Task<> signIn = AuthorizeSilentAsync(provider);
    co_await signIn;
    // AuthorizeSilentAsync returns nothing; an empty user is its sign of failure. Returning false
    // lets AuthenticationAsync go on to the device account.
    if (!_user) {
        // A saved sign-in that no longer works must not lock the reader out: the device account is used
        // meanwhile, and "linked" stays so that the provider is tried again at the next start.
        engine::Log::Warning("varmo - the saved sign-in with " + linked +
                             " failed; the device account is used");
        co_return false;
    }
    co_return true;
}

// Looks the device account up by its e-mail: a list with at least one sign-in provider means it
// exists, an empty list means it does not, and an exception gives none after it has been reported.
engine::Task<std::optional<bool>> AuthService::CheckAccountExists() {
    std::string failure;
    try {
        const engine::Task<std::vector<std::string>> providers =
            _authPlayer.FetchProvidersForEmailAsync(_deviceAccount.GetEmail());
        co_return !(co_await providers).empty();
    } catch (const std::exception& error) {
        // The text is copied out because the report has to be awaited, which a catch block does
        // not allow.
        failure = error.what();
    }
    const engine::Task<> report = _errorService.SendError(ErrorCode::SilentSignInError, failure,
                                                          "Failed to check account existence", std::nullopt);
    co_await report;
    co_return std::nullopt;
}

engine::Task<> AuthService::RegistrationAsync() {
    _currentAuth = _deviceAccount;
    const engine::Task<bool> creation = _deviceAccount.LoginAsync();
    // A refused creation is not thrown here. The user stays unset, and AuthenticationAsync turns
    // that into its own exception.
    if (!co_await creation) {
        co_return;
    }
    // The user must be set before DetermineLoginType, which takes the id from RequireUser and
    // throws without one.
    _user = _deviceAccount.GetUser();
    // A device account made again after its accounts file was lost comes back under its earlier id: its
    // record is there, and filling it from the defaults would replace the reader's progress.
    const engine::Task<LoginTypeEnum> record = DetermineLoginType();
    if (co_await record == LoginTypeEnum::SignInExisting) {
        _loginType = LoginTypeEnum::SignInExisting;
        engine::Log::Warning("varmo - the device account was made again and keeps its earlier record");
        co_return;
    }
    // DetermineLoginType answered SignInNew, but that value stands for a first-time provider
    // account, which receives a moved backup. A fresh device account is marked Register instead.
    _loginType = LoginTypeEnum::Register;
    engine::Log::Info("varmo - new user registrated");
}

engine::Task<> AuthService::AuthorizeSilentAsync(AuthProvider provider) {
    AuthMethod& method = Method(provider);
    _currentAuth = method;
    const engine::Task<> signIn = method.LoginSilentAsync();
    co_await signIn;
    // This is assigned after a failed sign-in too, which empties the user. The login type set next
    // therefore means something only while a user is present.
    _user = method.GetUser();
    _loginType = LoginTypeEnum::SignInExisting;
    if (_user) {
        engine::Log::Info(fmt::format("varmo - authorized silently in {0}", AuthProviderName(provider)));
    }
}

engine::Task<std::optional<std::string>> AuthService::BackupCurrentUserData() {
    const engine::Task<std::optional<std::string>> read =
        _dbService.GetServerDataJsonAsync(UserNode(RequireUser().id));
    co_return co_await read;
}

// An exception from the provider is logged and treated like a refused sign-in, so AuthorizeAsync
// has a single failure case to handle.
engine::Task<bool> AuthService::LoginWithProvider(AuthProvider provider) {
    AuthMethod& method = Method(provider);
    _currentAuth = method;
    bool signedIn = false;
    try {
        const engine::Task<bool> login = method.LoginAsync();
        signedIn = co_await login;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("varmo - Error exception in Auth: ") + error.what());
    }
    if (!signedIn) {
        // A failed provider sign-in leaves the authentication client on the device account.
        _currentAuth = _deviceAccount;
        co_return false;
    }
    // From here RequireUser means the provider account, so DetermineLoginType and
    // MoveBackupToCurrentUser work on the new account's node.
    _user = method.GetUser();
    co_return true;
}

// Reads users/{id}/data/exist and looks at whether the entry is there, not at its value.
engine::Task<LoginTypeEnum> AuthService::DetermineLoginType() {
    const engine::Task<platform::DataSnapshot> read =
        UserNode(RequireUser().id).Child("data").Child("exist").GetValueAsync();
    const platform::DataSnapshot exist = co_await read;
    co_return exist.Exists() ? LoginTypeEnum::SignInExisting : LoginTypeEnum::SignInNew;
}

engine::Task<> AuthService::MoveBackupToCurrentUser(std::string backup) {
    // The new account's registration reward is owed from the moment it holds the record, in the same write,
    // and paid when its record is set up: a link cut short after this still pays it at the next start. The
    // device account's own marker, if it has one, is not this account's.
    nlohmann::json record = nlohmann::json::parse(backup, nullptr, false);
    // A device account without data can arrive as the text null. It becomes an empty object, so
    // the reward marker has somewhere to go and the written record holds just that marker.
    if (record.is_null()) {
        record = nlohmann::json::object();
    }
    // Parsing runs with exceptions off, so unreadable text gives a discarded value that is neither
    // null nor an object. Such text, like an array, is passed on unchanged and without the marker.
    if (record.is_object()) {
        record[std::string(RegistrationReward::MarkerPath)] = std::string(RegistrationReward::Owed);
        backup = record.dump();
    }
    const engine::Task<bool> write = _dbService.SetServerDataJsonAsync(UserNode(RequireUser().id), backup);
    // A refused write is turned into an exception because AuthorizeAsync returns to the device
    // account only when something throws.
    if (!co_await write) {
        throw std::runtime_error(
            "varmo - the device account's data could not be moved to the linked account");
    }
}

// The user, the link and the current method change only after the sign-in has succeeded, so they
// switch together.
engine::Task<> AuthService::ReturnToDeviceAccount() {
    const engine::Task<platform::AccountUser> signIn =
        _authPlayer.SignInWithCredentialAsync(_deviceAccount.GetCredential());
    _user = co_await signIn;
    PlayerPrefsHandler::Store().DeleteKey(PlayerPrefsHandler::LINKED_STR);
    _currentAuth = _deviceAccount;
}

engine::Task<> AuthService::SetupUserData(std::reference_wrapper<IReferralSetup> referral,
                                          std::reference_wrapper<IAchievementSetup> achievements) {
    const std::string userId = RequireUser().id;
    // The record is awaited alone before the four set-ups below, which are joined as a group and
    // must not rely on an order among themselves.
    const engine::Task<> record = _dbService.SetupDatabaseForAuthorizedUser(_loginType, userId);
    co_await record;
    // GetUserMetadata consults "linked", which AuthorizeAsync has stored by now. For a
    // games-platform account this is thus the platform identity's e-mail.
    const std::string email = GetUserMetadata().Email;
    std::vector<engine::Task<>> setups;
    setups.push_back(_analyticController.SetupAnalyticForUser(userId, _dbService, email, LocalNow()));
    setups.push_back(referral.get().SetupReferralForAuthorizedUser(_loginType));
    setups.push_back(achievements.get().SetupAchievementsForUser(UserNode(userId).Child("achievements")));
    setups.push_back(_dbService.SetDbEntryAsync(std::string(EmailEntry), email));
    const engine::Task<> all = engine::WhenAll(std::move(setups));
    co_await all;
}

engine::Task<> AuthService::RemoveDeviceAccount(std::string deviceUserId) {
    AuthMethod& provider = _currentAuth;
    // A copy, not a reference: the user is replaced further down, and the last check has to
    // compare with the id from before.
    const std::string providerUserId = RequireUser().id;
    std::exception_ptr failure;
    try {
        const engine::Task<platform::AccountUser> signIn =
            _authPlayer.SignInWithCredentialAsync(_deviceAccount.GetCredential());
        const platform::AccountUser device = co_await signIn;
        // Checked before anything is deleted. If the credential opens a different account, neither
        // its node nor the account is touched.
        if (device.id != deviceUserId) {
            throw std::runtime_error("varmo - the device account is not the account that was linked");
        }
        // The node goes before the account, because once the account is deleted nobody is left
        // signed in who may remove it.
        const engine::Task<> removal = _dbService.DeleteChildData(UserNode(deviceUserId));
        co_await removal;
        const engine::Task<> deletion = ReauthenticateUser();
        co_await deletion;
    } catch (const std::exception&) {
        // Held back so that the provider account is signed in again before the caller hears of the
        // failure.
        failure = std::current_exception();
    }
    // If the device sign-in itself failed, the client may still be on the provider account and
    // nothing is needed. Otherwise it is on the device account or signed out, and SignOut clears
    // the first case before the silent sign-in.
    if (!IsSignedInAs(providerUserId)) {
        _authPlayer.SignOut();
        const engine::Task<> signInAgain = provider.LoginSilentAsync();
        co_await signInAgain;
    }
    // Taken from the client instead of the method, so that the user matches whoever is really
    // signed in, or is empty when nobody is.
    _user = _authPlayer.CurrentUser();
    // A failed removal is reported ahead of a failed return to the provider account.
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (!IsSignedInAs(providerUserId)) {
        throw std::runtime_error("varmo - the linked account could not be signed in again");
    }
}

// Deletes whichever account the client has signed in, so it may run only after RemoveDeviceAccount
// has compared the ids.
engine::Task<> AuthService::ReauthenticateUser() {
    const engine::Task<> reauthentication = _authPlayer.ReauthenticateAsync(_deviceAccount.GetCredential());
    co_await reauthentication;
    const engine::Task<> deletion = _authPlayer.DeleteUserAsync();
    co_await deletion;
    _authPlayer.SignOut();
}

engine::Task<> AuthService::SendAnalytics(std::reference_wrapper<IReferralSetup> referral) {
    const std::string method(AuthProviderName(_currentAuth.get().GetAuthTypeEnum()));
    // SignInNew is the one type that counts as a registration; every other value sends a plain
    // Login.
    if (_loginType != LoginTypeEnum::SignInNew) {
        _analyticController.SendAnalyticEvent(AnalyticEventType::Login, {method});
        co_return;
    }
    // The referral action is awaited first, so if it fails neither the registration event nor the
    // date is sent.
    const engine::Task<> action = referral.get().SetReferralAction(ReferralActionEnum::Authorization);
    co_await action;
    _analyticController.SendAnalyticEvent(AnalyticEventType::RegistrationComplete, {method});
    _analyticController.SetUserProperty("Registration Date", LocalDateTimeText::Format(LocalNow()));
}

engine::Task<> AuthService::SaveProgress(std::vector<Book> books) {
    const platform::SettingsStore& settings = PlayerPrefsHandler::Store();
    const platform::DatabaseReference user = UserNode(RequireUser().id);
    // Only what is stored goes up: a zero in place of a missing setting would come back as a real value.
    if (settings.HasKey(PlayerPrefsHandler::TUTORIAL_INT)) {
        const engine::Task<> tutorial = user.Child("progress")
                                            .Child("tutorial")
                                            .SetValueAsync(settings.GetInt(PlayerPrefsHandler::TUTORIAL_INT));
        co_await tutorial;
    }
    // Books are uploaded one after another, the settings within a book as a group. A setting of
    // book "b" goes to users/{id}/b/progress/{key}; the key needs no book name there because the
    // path has it.
    for (const Book& book : books) {
        const platform::DatabaseReference progress = user.Child(book.name).Child("progress");
        std::vector<engine::Task<>> writes;
        for (const std::string_view key : ProgressKeys) {
            const std::string setting = BookKey(key, book);
            if (settings.HasKey(setting)) {
                writes.push_back(progress.Child(key).SetValueAsync(settings.GetInt(setting)));
            }
        }
        const engine::Task<> all = engine::WhenAll(std::move(writes));
        co_await all;
    }
}

// Touches only the books passed in. The progress keys have been uploaded by then, while the
// chapter keys have no copy in the user's node and are simply dropped.
void AuthService::DeletePlayerProgressPrefs(const std::vector<Book>& books) const {
    platform::SettingsStore& settings = PlayerPrefsHandler::Store();
    settings.DeleteKey(PlayerPrefsHandler::LINKED_STR);
    settings.DeleteKey(PlayerPrefsHandler::TUTORIAL_INT);
    for (const Book& book : books) {
        for (const std::string_view key : ProgressKeys) {
            settings.DeleteKey(BookKey(key, book));
        }
        for (const std::string_view key : ChapterKeys) {
            settings.DeleteKey(BookKey(key, book));
        }
    }
}

// The enum value is the index, so a change to the order of AuthProvider needs the same change in
// the list. A value past the fourth entry throws std::out_of_range.
AuthMethod& AuthService::Method(AuthProvider provider) const {
    return _authList.at(static_cast<std::size_t>(provider)).get();
}

// The reference points into the user member and dies when that is replaced or reset, so callers
// that go on across a sign-in copy the id.
const platform::AccountUser& AuthService::RequireUser() const {
    if (!_user) {
        throw std::logic_error("varmo - nobody is signed in");
    }
    return *_user;
}

platform::DatabaseReference AuthService::UserNode(const std::string& userId) const {
    return _reference.Child("users").Child(userId);
}

// Asks the client and not the user member, which lags behind while RemoveDeviceAccount switches
// accounts.
bool AuthService::IsSignedInAs(const std::string& userId) const {
    const std::optional<platform::AccountUser> current = _authPlayer.CurrentUser();
    return current && current->id == userId;
}

std::chrono::local_seconds AuthService::LocalNow() const {
    return _clock.ToLocalTime(_timeService.CurrentTime());
}

} // namespace varmo
