#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/async/Task.h"
#include "game/backend/services/AuthApple.h"
#include "game/backend/services/AuthDeviceId.h"
#include "game/backend/services/AuthFacebook.h"
#include "game/backend/services/AuthGoogle.h"
#include "game/backend/services/IAchievementSetup.h"
#include "game/backend/services/IReferralSetup.h"
#include "game/model/AuthProvider.h"
#include "game/model/Book.h"
#include "game/model/LoginTypeEnum.h"
#include "game/model/UserMetadata.h"
#include "platform/accounts/AccountService.h"
#include "platform/accounts/AccountUser.h"
#include "platform/database/DatabaseReference.h"
#include "platform/device/CredentialStore.h"
#include "platform/signin/ProviderSignIn.h"

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace varmo {

class AnalyticController;
class DbService;
class ErrorService;
class TimeService;
class TimeSource;

// Signs the reader in to the authentication service and knows who is signed in. Every install first owns a
// device account; a reader can later link a social-network or games-platform account, which moves the
// device account's data to it. At sign-out the resumable reading progress is copied to the user's node and
// cleared from the device, so that nothing of it reaches the next account. A provider account used for the
// first time earns the registration reward: the record moved to it says the reward is owed, and setting the
// record up pays it. Main thread only.
class AuthService : public engine::AsyncOwner {
public:
    // What the sign-in methods stand on besides the authentication client; all of it outlives the service.
    struct SignInServices {
        // The secure store that keeps the device account's password.
        platform::CredentialStore& credentials;
        // The device's unique id, the name part of the device account's e-mail.
        std::string deviceUniqueId;
        platform::ProviderSignIn& socialNetwork;
        platform::ProviderSignIn& gamesPlatform;
    };

    // Builds the four methods in the order of AuthProvider; the device account's method is current.
    AuthService(ErrorService& errorService, platform::AccountService& authPlayer,
                platform::DatabaseReference reference, TimeService& timeService, const TimeSource& clock,
                AnalyticController& analyticController, DbService& dbService, SignInServices signIn);

    // The start-up sign-in: the linked provider silently, else the existing device account silently, else a
    // new device account (Register). Fails when it ends with nobody signed in, so that the start-up never
    // sets up a user record without a user and can offer to try again.
    engine::Task<> AuthenticationAsync();
    // Links a provider account to the reader signed in with the device account. The device account's node
    // is read first, and nothing is removed before the provider account is signed in and set up: when the
    // backup read or the provider sign-in fails, the reader stays on the device account with its data, and
    // when the data cannot be moved the device account is signed in again and the task fails. "linked" is
    // stored only once the data has moved, so a run cut short before that starts on the device account. A
    // failure of the set-up, the removal or the reward fails the task.
    engine::Task<> AuthorizeAsync(AuthProvider provider, std::reference_wrapper<IReferralSetup> referral,
                                  std::reference_wrapper<IAchievementSetup> achievements);
    // Copies the reading progress to the user's node, clears it and "linked" from the device, signs out and
    // sends Logout. A failed upload fails the sign-out before anything is cleared.
    engine::Task<> SignOut(std::vector<Book> books);
    // Uploads the reading progress, clears it and "linked" from the device and deletes the account. The
    // user's node users/{uid} stays in the database. A failed upload fails the deletion before anything is
    // cleared.
    engine::Task<> DeleteAcount(std::vector<Book> books);

    // How the last sign-in relates to the user record.
    LoginTypeEnum GetLoginTypeEnum() const { return _loginType; }
    // The signed-in user for the profile screen; empty texts when nobody is signed in.
    UserMetadata GetUserMetadata() const;
    // The signed-in user's id; empty when nobody is signed in.
    std::string GetUserId() const;
    // True while a provider account is the current method, false for the device account.
    bool IsAuthorized() const { return _currentAuth.get().IsAuthorized(); }

private:
    // Signs in silently with the method "linked" names; false when nothing is linked.
    engine::Task<bool> AuthWithSavedProvider();
    // Whether the device account exists; none after a reported failure of the query.
    engine::Task<std::optional<bool>> CheckAccountExists();
    engine::Task<> RegistrationAsync();
    engine::Task<> AuthorizeSilentAsync(AuthProvider provider);
    // The current user's node as raw JSON; none after a failure (reported by the user data service).
    engine::Task<std::optional<std::string>> BackupCurrentUserData();
    // Signs in with the provider; on failure the device account's method is current again and the device
    // account is still signed in. True when the provider account is signed in.
    engine::Task<bool> LoginWithProvider(AuthProvider provider);
    engine::Task<LoginTypeEnum> DetermineLoginType();
    // Writes the device account's node as the new account's node, which has none yet.
    engine::Task<> MoveBackupToCurrentUser(std::string backup);
    // Signs the device account in again in place of a provider account that could not be set up.
    engine::Task<> ReturnToDeviceAccount();
    engine::Task<> SetupUserData(std::reference_wrapper<IReferralSetup> referral,
                                 std::reference_wrapper<IAchievementSetup> achievements);
    // Removes the device account's node and the account itself, which only that account may do, then signs
    // the provider account in again.
    engine::Task<> RemoveDeviceAccount(std::string deviceUserId);
    // Re-authenticates the signed-in device account with its credential, deletes it and signs out.
    engine::Task<> ReauthenticateUser();
    // Sends the registration events for a new provider account (its reward was paid when its record was set
    // up), or Login for a known one.
    engine::Task<> SendAnalytics(std::reference_wrapper<IReferralSetup> referral);
    // Uploads the progress settings that exist to the user's node.
    engine::Task<> SaveProgress(std::vector<Book> books);
    void DeletePlayerProgressPrefs(const std::vector<Book>& books) const;

    AuthMethod& Method(AuthProvider provider) const;
    const platform::AccountUser& RequireUser() const;
    platform::DatabaseReference UserNode(const std::string& userId) const;
    bool IsSignedInAs(const std::string& userId) const;
    std::chrono::local_seconds LocalNow() const;

    ErrorService& _errorService;
    TimeService& _timeService;
    const TimeSource& _clock;
    AnalyticController& _analyticController;
    DbService& _dbService;
    platform::AccountService& _authPlayer;
    platform::DatabaseReference _reference;
    platform::ProviderSignIn& _gamesPlatform;
    AuthApple _apple;
    AuthDeviceId _deviceAccount;
    AuthFacebook _socialNetworkAccount;
    AuthGoogle _gamesPlatformAccount;
    // Indexed by AuthProvider.
    std::array<std::reference_wrapper<AuthMethod>, 4> _authList{_apple, _deviceAccount, _socialNetworkAccount,
                                                                _gamesPlatformAccount};
    std::reference_wrapper<AuthMethod> _currentAuth{_deviceAccount};
    std::optional<platform::AccountUser> _user;
    LoginTypeEnum _loginType = LoginTypeEnum::Register;
};

} // namespace varmo
