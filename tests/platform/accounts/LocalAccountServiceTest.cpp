/*
 * Runs the local account service against real files in a temporary folder and checks accounts,
 * sessions, providers and recovery. Two files matter: accounts.sqlite holds the accounts, and
 * credentials.json holds the session token that signs the user in again. Calls return tasks, which
 * Await completes with the help of the application, and ErrorOf turns an expected refusal into a
 * value to compare. A restart is played by destroying the service and building a new one on the
 * same files, so what survives must have been saved.
 */
#include "platform/accounts/LocalAccountService.h"

#include "engine/core/Application.h"
#include "platform/accounts/AccountException.h"
#include "platform/device/FileCredentialStore.h"
#include "platform/support/AwaitTask.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::AccountCredential;
using platform::AccountError;
using platform::AccountException;
using platform::AccountUser;
using platform::FileCredentialStore;
using platform::LocalAccountService;
using platform::testing::AwaitTask;
using testsupport::FileContains;
using testsupport::TemporaryFolder;

// A low count keeps the tests quick, because the password hashing is slow by design.
constexpr std::int64_t fastIterations = 1000;
// The part before the @ equals the device id given in RestartOnDevice, which is what makes this
// the device's own account.
const std::string email = "device-1234@varmo.local";
const std::string password = "Correct-Horse-Battery-Staple";

class LocalAccountServiceTest : public ::testing::Test {
protected:
    // A restart: the services go and come back on the same files.
    void Restart() {
        // The service was built on the old credential store, so it has to go before that store is
        // replaced.
        accounts.reset();
        credentials = std::make_unique<FileCredentialStore>(folder / "credentials.json");
        accounts =
            std::make_unique<LocalAccountService>(folder / "accounts.sqlite", *credentials, fastIterations);
    }
    // decltype(auto) passes on exactly what AwaitTask returns, whether a value, a reference or
    // nothing.
    template <class T> decltype(auto) Await(const engine::Task<T>& task) { return AwaitTask(app, task); }
    // Success is recorded as a test failure, and Unavailable is returned because the function
    // needs some value; no test here expects that error. Exceptions of another type pass through
    // and fail the test by themselves.
    template <class T> AccountError ErrorOf(const engine::Task<T>& task) {
        try {
            Await(task);
        } catch (const AccountException& error) {
            return error.Error();
        }
        ADD_FAILURE() << "the call succeeded";
        return AccountError::Unavailable;
    }
    AccountUser Create() { return Await(accounts->CreateUserWithEmailAndPasswordAsync(email, password)); }

    // Members are destroyed in reverse order: the service first, then its credential store, then
    // the folder with their files, and the application last. Moving a declaration would change
    // that.
    engine::Application app;
    TemporaryFolder folder;
    std::unique_ptr<FileCredentialStore> credentials =
        std::make_unique<FileCredentialStore>(folder / "credentials.json");
    std::unique_ptr<LocalAccountService> accounts =
        std::make_unique<LocalAccountService>(folder / "accounts.sqlite", *credentials, fastIterations);
};

// The service of the device "device-1234", whose own account has the e-mail above.
class DeviceAccountRecoveryTest : public LocalAccountServiceTest {
protected:
    // Differs from Restart only in the last constructor argument, the device id, which recovery
    // depends on.
    void RestartOnDevice() {
        accounts.reset();
        credentials = std::make_unique<FileCredentialStore>(folder / "credentials.json");
        accounts = std::make_unique<LocalAccountService>(folder / "accounts.sqlite", *credentials,
                                                         fastIterations, "device-1234");
    }
};

TEST_F(DeviceAccountRecoveryTest, ALostPasswordIsReplacedOnTheDeviceAndTheAccountKeepsItsId) {
    RestartOnDevice();
    const AccountUser created = Create();
    // Only the session is lost here. The account itself stays in accounts.sqlite, so the next
    // start finds nobody signed in but still knows the e-mail.
    std::filesystem::remove(folder / "credentials.json");
    RestartOnDevice();
    EXPECT_FALSE(accounts->CurrentUser());

    EXPECT_EQ(ErrorOf(accounts->RecoverDeviceAccountAsync("someone-else@varmo.local", "new-secret")),
              AccountError::InvalidCredential)
        << "only this device's own account can be recovered";
    // This address begins with the device id but has one more digit, so a comparison by prefix
    // would wrongly accept it.
    EXPECT_EQ(ErrorOf(accounts->RecoverDeviceAccountAsync("device-12345@varmo.local", "new-secret")),
              AccountError::InvalidCredential);
    const AccountUser recovered = Await(accounts->RecoverDeviceAccountAsync(email, "new-secret"));
    EXPECT_EQ(recovered.id, created.id);
    // Signing out first makes the two sign-ins below depend on the password alone: the old one
    // must now fail and the new one must lead to the same id.
    accounts->SignOut();
    EXPECT_EQ(ErrorOf(accounts->SignInWithEmailAndPasswordAsync(email, password)),
              AccountError::WrongPassword);
    EXPECT_EQ(Await(accounts->SignInWithEmailAndPasswordAsync(email, "new-secret")).id, created.id);
}

TEST_F(DeviceAccountRecoveryTest, WithoutTheDevicesIdNoAccountIsRecovered) {
    Create();
    // The fixture's first service was built without a device id, so even the address that matches
    // the device in the other tests is refused.
    EXPECT_EQ(ErrorOf(accounts->RecoverDeviceAccountAsync(email, "new-secret")),
              AccountError::InvalidCredential);
}

TEST_F(DeviceAccountRecoveryTest, ALostAccountsFileGivesTheDeviceAccountBackUnderItsId) {
    RestartOnDevice();
    const AccountUser created = Create();
    // The database must be closed before its files are removed. SQLite may keep recent changes in
    // the -wal file, with -shm beside it, so all three go together.
    accounts.reset();
    for (const char* file : {"accounts.sqlite", "accounts.sqlite-wal", "accounts.sqlite-shm"}) {
        std::filesystem::remove(folder / file);
    }
    RestartOnDevice();
    // The database is empty by now, so the equal id cannot have come from it. The second account
    // checks that this applies to the device's address and not to whatever is created next.
    EXPECT_EQ(Create().id, created.id);
    EXPECT_NE(Await(accounts->CreateUserWithEmailAndPasswordAsync("other@varmo.local", password)).id,
              created.id);
}

TEST_F(LocalAccountServiceTest, CreatingAnAccountSignsItIn) {
    EXPECT_FALSE(accounts->CurrentUser());
    const AccountUser user = Create();
    EXPECT_EQ(user.id.size(), 28u);
    EXPECT_EQ(user.email, email);
    EXPECT_EQ(user.displayName, "");
    // The two times may be equal, since creating the account is also its first sign-in.
    EXPECT_LE(user.creationTime, user.lastSignInTime);
    ASSERT_TRUE(accounts->CurrentUser());
    EXPECT_EQ(accounts->CurrentUser()->id, user.id);
    EXPECT_EQ(accounts->SignedInUserId(), user.id);
}

TEST_F(LocalAccountServiceTest, SignInNeedsTheRightPassword) {
    const AccountUser created = Create();
    accounts->SignOut();
    EXPECT_EQ(ErrorOf(accounts->SignInWithEmailAndPasswordAsync(email, "wrong")),
              AccountError::WrongPassword);
    // A trailing space counts as part of the password; trimming the input would make this sign-in
    // succeed.
    EXPECT_EQ(ErrorOf(accounts->SignInWithEmailAndPasswordAsync(email, password + " ")),
              AccountError::WrongPassword);
    EXPECT_EQ(ErrorOf(accounts->SignInWithEmailAndPasswordAsync("nobody@varmo.local", password)),
              AccountError::UserNotFound);
    EXPECT_FALSE(accounts->CurrentUser()) << "a refused sign-in signs nobody in";

    const AccountUser signedIn =
        Await(accounts->SignInWithEmailAndPasswordAsync("DEVICE-1234@varmo.local", password));
    EXPECT_EQ(signedIn.id, created.id) << "e-mails compare without regard to case";
    EXPECT_GE(signedIn.lastSignInTime, created.lastSignInTime);
}

TEST_F(LocalAccountServiceTest, BadCredentialsAndDuplicatesAreRefused) {
    Create();
    // Only the case of the first letter differs from the existing address, so duplicates are found
    // without regard to case, as in sign-in.
    EXPECT_EQ(ErrorOf(accounts->CreateUserWithEmailAndPasswordAsync("Device-1234@varmo.local", "other")),
              AccountError::EmailAlreadyInUse);
    EXPECT_EQ(ErrorOf(accounts->CreateUserWithEmailAndPasswordAsync("no-at-sign", password)),
              AccountError::InvalidCredential);
    // The address has its @ sign here, which leaves the empty password as the reason for the
    // refusal.
    EXPECT_EQ(ErrorOf(accounts->CreateUserWithEmailAndPasswordAsync("a@b", "")),
              AccountError::InvalidCredential);
    EXPECT_EQ(ErrorOf(accounts->SignInWithCredentialAsync(AccountCredential::Provider("GamesPlatform", ""))),
              AccountError::InvalidCredential);
}

TEST_F(LocalAccountServiceTest, NoPasswordOrTokenIsWrittenInTheClear) {
    Create();
    accounts->SignOut();
    Await(accounts->SignInWithEmailAndPasswordAsync(email, password));
    Await(accounts->SignInWithCredentialAsync(
        AccountCredential::Provider("SocialNetwork", "social-access-token-77")));
    // Read after the last sign-in, so this is the token of the session in force now.
    const auto session = credentials->Get(LocalAccountService::sessionKey);
    ASSERT_TRUE(session);
    // The loop covers each file in the folder and not just the two named ones, so text left in a
    // side file of the database would be found too.
    for (const auto& file : folder.Files()) {
        EXPECT_FALSE(FileContains(file, password)) << file;
        EXPECT_FALSE(FileContains(file, "social-access-token-77")) << file;
        if (file.filename() != "credentials.json") {
            EXPECT_FALSE(FileContains(file, *session)) << "the session token is only in the credential store";
        }
    }
}

TEST_F(LocalAccountServiceTest, TheSessionSignsInSilentlyAfterARestart) {
    const AccountUser user = Create();
    // A name outside ASCII also checks that the text comes back from the file unchanged.
    Await(accounts->UpdateDisplayNameAsync("Алиса"));
    Restart();
    ASSERT_TRUE(accounts->CurrentUser());
    EXPECT_EQ(accounts->CurrentUser()->id, user.id);
    EXPECT_EQ(accounts->CurrentUser()->displayName, "Алиса");
    EXPECT_EQ(accounts->CurrentUser()->email, email);
}

TEST_F(LocalAccountServiceTest, SigningOutEndsTheSavedSession) {
    Create();
    accounts->SignOut();
    EXPECT_FALSE(accounts->CurrentUser());
    // The new service has only the files to go by. If signing out cleared just the user in memory,
    // this restart would sign the user in again.
    Restart();
    EXPECT_FALSE(accounts->CurrentUser());
    EXPECT_FALSE(credentials->Get(LocalAccountService::sessionKey));
}

TEST_F(LocalAccountServiceTest, AStolenOldSessionTokenNoLongerWorks) {
    Create();
    // The token is copied before SignOut, which removes it from the store.
    const auto firstToken = *credentials->Get(LocalAccountService::sessionKey);
    accounts->SignOut();
    Await(accounts->SignInWithEmailAndPasswordAsync(email, password));
    accounts.reset();
    // The saved session is read while the service is being built, so the old token has to be in
    // the store before the next constructor runs. The token of the second sign-in is overwritten
    // by it.
    credentials->Set(LocalAccountService::sessionKey, firstToken);
    accounts =
        std::make_unique<LocalAccountService>(folder / "accounts.sqlite", *credentials, fastIterations);
    EXPECT_FALSE(accounts->CurrentUser()) << "a signed-out session must not come back";
}

TEST_F(LocalAccountServiceTest, DeletingTheAccountRemovesItForGood) {
    Create();
    Await(accounts->DeleteUserAsync());
    EXPECT_FALSE(accounts->CurrentUser());
    // An empty list is also the answer for an address that never had an account.
    EXPECT_TRUE(Await(accounts->FetchProvidersForEmailAsync(email)).empty());
    EXPECT_EQ(ErrorOf(accounts->SignInWithEmailAndPasswordAsync(email, password)),
              AccountError::UserNotFound);
    // The deletion already ended the session, so a second one finds no user to delete.
    EXPECT_EQ(ErrorOf(accounts->DeleteUserAsync()), AccountError::NoSignedInUser);
    Restart();
    EXPECT_FALSE(accounts->CurrentUser());
    const AccountUser again = Create();
    EXPECT_FALSE(again.id.empty()) << "the e-mail is free again";
}

TEST_F(LocalAccountServiceTest, ProvidersForAnEmail) {
    EXPECT_TRUE(Await(accounts->FetchProvidersForEmailAsync(email)).empty());
    Create();
    EXPECT_EQ(Await(accounts->FetchProvidersForEmailAsync(email)), std::vector<std::string>{"password"});
}

TEST_F(LocalAccountServiceTest, AProviderIdentityMapsToOneLocalAccount) {
    // An identity is the provider's name together with its token. The steps below change one of
    // the two at a time: the same pair gives the same id, another token a new id, and another
    // provider with the same token a new id again.
    const auto gamesPlatform = AccountCredential::Provider("GamesPlatform", "server-auth-code-A");
    const AccountUser first = Await(accounts->SignInWithCredentialAsync(gamesPlatform));
    // A provider sign-in brings no address, so the e-mail is empty.
    EXPECT_EQ(first.email, "");
    const AccountUser again = Await(accounts->SignInWithCredentialAsync(gamesPlatform));
    EXPECT_EQ(again.id, first.id);
    const AccountUser other =
        Await(accounts->SignInWithCredentialAsync(AccountCredential::Provider("GamesPlatform", "B")));
    EXPECT_NE(other.id, first.id);
    const AccountUser social = Await(accounts->SignInWithCredentialAsync(
        AccountCredential::Provider("SocialNetwork", "server-auth-code-A")));
    EXPECT_NE(social.id, first.id) << "the same token of another provider is another identity";
    EXPECT_EQ(accounts->CurrentUser()->id, social.id);
}

TEST_F(LocalAccountServiceTest, ReauthenticationChecksTheCredentialIsTheCurrentUsers) {
    Create();
    Await(accounts->ReauthenticateAsync(AccountCredential::EmailPassword(email, password)));
    EXPECT_EQ(ErrorOf(accounts->ReauthenticateAsync(AccountCredential::EmailPassword(email, "nope"))),
              AccountError::WrongPassword);
    // Copied, because creating the second account below makes that one the current user.
    const AccountUser device = *accounts->CurrentUser();
    Await(accounts->CreateUserWithEmailAndPasswordAsync("second@varmo.local", "second-password"));
    // The password is right for the first account, but the second is signed in, so the answer is
    // UserMismatch and not WrongPassword.
    EXPECT_EQ(ErrorOf(accounts->ReauthenticateAsync(AccountCredential::EmailPassword(email, password))),
              AccountError::UserMismatch);
    // The refused call must not have switched the session to the account whose credential was
    // given.
    EXPECT_NE(accounts->CurrentUser()->id, device.id);
    accounts->SignOut();
    EXPECT_EQ(ErrorOf(accounts->ReauthenticateAsync(AccountCredential::EmailPassword(email, password))),
              AccountError::NoSignedInUser);
}

} // namespace
