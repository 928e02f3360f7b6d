/*
 * Drives the account life of a reader through AuthHarness: start-up, linking to a provider,
 * sign-out and deletion. Calling StartService again plays a relaunch, because the harness keeps
 * the accounts, settings, credentials and database while the service is replaced; StartUp or
 * AuthenticationAsync must then run before there is a signed-in user. Failures come from rules set
 * on the fake database or from providers left unconfigured. Results are read from several places
 * at once (service, account backend, stored record, settings, log), since a half-finished
 * operation would leave them disagreeing.
 */
#include "game/backend/services/AuthService.h"

#include "game/backend/services/RegistrationReward.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/support/AuthHarness.h"
#include "platform/database/DatabasePath.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;
using platform::DatabaseCall;
using platform::DatabasePath;
using platform::SignInProvider;

// The e-mail under which the device's own account is registered. AccountExists with this address
// therefore tells whether that account is still there after a link or a deletion.
const std::string DeviceEmail =
    std::string(test::AuthHarness::DeviceId) + "@" + std::string(AuthDeviceId::DefaultEmailDomain);

class AuthServiceTest : public ::testing::Test {
protected:
    // A reader on a new device account with 7 crystals; the device account's id.
    std::string RegisterReader(bool gamesPlatformHangs = false) {
        harness.StartService(test::AuthHarness::DeviceId, gamesPlatformHangs);
        harness.StartUp();
        // The amount is stored as text, so later checks compare with "7" and "27" and not with
        // numbers.
        harness.Await(harness.dbService.SetDbEntryAsync("crystal", "7"));
        return harness.service->GetUserId();
    }
    // Returns the task without awaiting it, so a test can look at a link that is still running. It
    // uses the harness's current service, which after a restart is the new one.
    engine::Task<> Link(AuthProvider provider) {
        return harness.service->AuthorizeAsync(provider, harness.referral, harness.achievements);
    }
    // The fallback text lets a test tell a key that was never written from one that holds an empty
    // value.
    std::string Setting(std::string_view key) const {
        return harness.bench.settings.GetString(key, "(none)");
    }
    // The parameters of the product-analytics event with this wire name; none when it was not sent.
    std::optional<platform::AnalyticsParameters> SentEvent(const std::string& name) const {
        // The first event with the name wins, so a repeated event of the same name does not show
        // here.
        for (const auto& event : harness.productAnalytics.Events()) {
            if (event.name == name) {
                return event.parameters;
            }
        }
        return std::nullopt;
    }

    test::AuthHarness harness;
};

// How the device was left before a start; returns the id of the account the start-up must sign in, or
// empty when it must make a new one (or fail).
using Arrangement = std::string (*)(test::AuthHarness&);

std::string NothingOnTheDevice(test::AuthHarness&) {
    return {};
}

// Leaves a registered device account and its stored password behind, with no session.
std::string DeviceAccountSignedOut(test::AuthHarness& harness) {
    harness.StartService();
    harness.StartUp();
    const std::string id = harness.service->GetUserId();
    // Without a saved session the start-up has to sign in with the stored password.
    harness.accounts.SignOut();
    return id;
}

// Creates the provider's account directly with a credential, without a link, so no device account
// exists in this arrangement. The token belongs to the identity "g1" configured above it, which
// lets the silent sign-in of the next start arrive at the same account id.
std::string LinkedGamesPlatformAccount(test::AuthHarness& harness) {
    harness.ConfigureProvider(SignInProvider::GamesPlatform, "g1");
    const std::string id = harness
                               .Await(harness.accounts.SignInWithCredentialAsync(
                                   platform::AccountCredential::Provider("Google", "token-g1")))
                               .id;
    harness.accounts.SignOut();
    // This setting is what sends the next start to the provider; without it the start-up would
    // turn to the device account.
    harness.bench.settings.SetString(PlayerPrefsHandler::LINKED_STR, "Google");
    return id;
}

// "Legacy" matches no provider the start-up can use, so the expected id is that of the device
// account made before it.
std::string OlderLinkedValue(test::AuthHarness& harness) {
    const std::string id = DeviceAccountSignedOut(harness);
    harness.bench.settings.SetString(PlayerPrefsHandler::LINKED_STR, "Legacy");
    return id;
}

// No device account was made either, so the fallback has to register one; hence the empty id.
std::string LinkedAccountThatCannotSignIn(test::AuthHarness& harness) {
    // The social network is not configured, so its silent sign-in has no credential to offer.
    harness.bench.settings.SetString(PlayerPrefsHandler::LINKED_STR, "Facebook");
    return {};
}

// The name becomes the suffix of the generated test, so it must be unique and made of letters and
// digits. The providerAccount field is the value expected from IsAuthorized, which is true only
// for the linked row.
struct StartUpCase {
    const char* name;
    Arrangement arrange;
    LoginTypeEnum loginType;
    bool providerAccount;
};

std::ostream& operator<<(std::ostream& stream, const StartUpCase& startUp) {
    return stream << startUp.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one AuthServiceTest already has.
class AuthServiceStartUpTest : public AuthServiceTest, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(AuthServiceStartUpTest, SignsInTheAccountTheDeviceKnows) {
    // The arrangement must run before the new service is started, as it may start a service of its
    // own and leaves its result in the shared harness.
    const std::string expectedId = GetParam().arrange(harness);
    AuthService& service = harness.StartService();
    const engine::Task<> startUp = service.AuthenticationAsync();
    harness.Await(startUp);
    EXPECT_EQ(service.GetLoginTypeEnum(), GetParam().loginType);
    EXPECT_EQ(service.IsAuthorized(), GetParam().providerAccount);
    // Asserted, not expected, because the next line dereferences the user.
    ASSERT_TRUE(harness.accounts.CurrentUser());
    EXPECT_EQ(service.GetUserId(), harness.accounts.CurrentUser()->id);
    // A new account has no id known in advance, so it is recognised by the device e-mail; an
    // existing one must keep the id it had before the restart.
    if (expectedId.empty()) {
        EXPECT_EQ(service.GetUserMetadata().Email, DeviceEmail);
    } else {
        EXPECT_EQ(service.GetUserId(), expectedId);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AuthServiceStartUpTest,
    ::testing::Values(
        StartUpCase{"NoDeviceAccount", NothingOnTheDevice, LoginTypeEnum::Register, false},
        StartUpCase{"ExistingDeviceAccount", DeviceAccountSignedOut, LoginTypeEnum::SignInExisting, false},
        StartUpCase{"LinkedProvider", LinkedGamesPlatformAccount, LoginTypeEnum::SignInExisting, true},
        StartUpCase{"OlderLinkedValueMeansTheDeviceAccount", OlderLinkedValue, LoginTypeEnum::SignInExisting,
                    false},
        // A saved sign-in that fails once locked the reader out for good; the device account carries on.
        StartUpCase{"LinkedProviderFailsSoTheDeviceAccountIsUsed", LinkedAccountThatCannotSignIn,
                    LoginTypeEnum::Register, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The password once made the start-up fail for good ("The password is wrong"): the account is the
// reader's, so the device gives it the new password and the reader reads on under the same id.
TEST_F(AuthServiceTest, ALostDeviceSecretRecoversTheDeviceAccountAndNeitherSecretIsLogged) {
    const std::string id = DeviceAccountSignedOut(harness);
    const std::string original = harness.DevicePassword();
    // Removing the key, instead of changing it, is what makes this a lost secret: the following
    // start finds nothing stored and a replacement is created.
    harness.credentials.Remove(AuthDeviceId::PasswordKey);
    AuthService& service = harness.StartService();
    const std::string replacement = harness.DevicePassword();
    // If both passwords were equal, the sign-in at the end would prove nothing about the account
    // having been given a new one.
    ASSERT_NE(replacement, original);

    harness.Await(service.AuthenticationAsync());

    EXPECT_EQ(service.GetUserId(), id);
    EXPECT_EQ(service.GetLoginTypeEnum(), LoginTypeEnum::SignInExisting);
    EXPECT_FALSE(harness.bench.log.Contains("SilentSignInError"));
    EXPECT_FALSE(harness.bench.log.Contains(original));
    EXPECT_FALSE(harness.bench.log.Contains(replacement));
    // Signing out and in again with the replacement shows that the account itself now accepts it,
    // and that the start-up did not merely resume a session.
    harness.accounts.SignOut();
    EXPECT_EQ(harness.Await(harness.accounts.SignInWithEmailAndPasswordAsync(DeviceEmail, replacement)).id,
              id);
}

// A password that is wrong while the device still holds its own (another install's account under this
// e-mail) is no lost secret: nothing is recovered.
TEST_F(AuthServiceTest, AWrongStoredPasswordIsNotTakenForALostOne) {
    DeviceAccountSignedOut(harness);
    // The key still holds a value, only a wrong one. That keeps the recovery from starting, so the
    // sign-in failure is logged and reaches the caller as an exception.
    harness.credentials.Set(AuthDeviceId::PasswordKey, "not-the-password");
    AuthService& service = harness.StartService();
    EXPECT_THROW(harness.Await(service.AuthenticationAsync()), std::runtime_error);
    EXPECT_TRUE(harness.bench.log.Contains("SilentSignInError DeviceId SignIn Provider failed"));
}

// Walks through the operations that handle the password before searching the log: the arrangement
// registers, the second start signs in with the stored password, and the link re-authenticates to
// remove the device account.
TEST_F(AuthServiceTest, TheDevicePasswordNeverReachesTheLog) {
    DeviceAccountSignedOut(harness);
    harness.StartService();
    harness.StartUp();
    harness.ConfigureProvider(SignInProvider::GamesPlatform, "g1");
    const std::string password = harness.DevicePassword();
    // Confirms that a full-length password is being searched for; a short text could turn up in a
    // log line by chance.
    ASSERT_EQ(password.size(), 64u);

    // Registration, a sign-in with the password, and the re-authentication that removes the account.
    harness.Await(Link(AuthProvider::Google));

    // The account being gone shows that the re-authentication really ran, so its log lines are
    // among those searched below.
    ASSERT_FALSE(harness.AccountExists(DeviceEmail));
    for (const engine::LogLine& line : harness.bench.log.Lines()) {
        EXPECT_EQ(line.text.find(password), std::string::npos) << line.text;
    }
}

// One provider seen from three sides: the value asked of the service, the platform sign-in to
// configure, and the text expected both in the linked setting and in the registration event.
struct LinkCase {
    AuthProvider provider;
    SignInProvider signIn;
    const char* credentialType;
};

std::ostream& operator<<(std::ostream& stream, const LinkCase& link) {
    return stream << link.credentialType;
}

class AuthServiceLinkTest : public AuthServiceTest, public ::testing::WithParamInterface<LinkCase> {};

// A first link makes a new account under another id, copies the record there, pays the reward, and
// removes the old record and account. The checks cover both ends of the move, because data left
// behind or lost would show at only one of them.
TEST_P(AuthServiceLinkTest, MovesTheDataToANewProviderAccountAndGrantsTheRewardOnce) {
    const std::string deviceId = RegisterReader();
    harness.ConfigureProvider(GetParam().signIn, "p1", "p1@mail.test");

    harness.Await(Link(GetParam().provider));

    const std::string linkedId = harness.service->GetUserId();
    ASSERT_NE(linkedId, deviceId);
    EXPECT_TRUE(harness.service->IsAuthorized());
    EXPECT_EQ(harness.service->GetLoginTypeEnum(), LoginTypeEnum::SignInNew);
    EXPECT_EQ(harness.accounts.CurrentUser()->id, linkedId);
    EXPECT_EQ(Setting(PlayerPrefsHandler::LINKED_STR), GetParam().credentialType);
    // The 7 crystals moved with the record, and the registration reward (20) came on top.
    EXPECT_EQ(harness.Stored(linkedId, "data/crystal"), "27");
    // The service's own view of the record must follow the move as well; a stale copy would still
    // say "7".
    EXPECT_EQ(harness.dbService.GetDbEntry("crystal"), "27");
    EXPECT_TRUE(harness.Stored(deviceId).is_null());
    EXPECT_FALSE(harness.AccountExists(DeviceEmail));
    // Comparing with a one-element list pins the number of calls too: a second set-up or a second
    // referral action would fail here.
    EXPECT_EQ(harness.referral.setups, std::vector<LoginTypeEnum>{LoginTypeEnum::SignInNew});
    EXPECT_EQ(harness.referral.actions, std::vector<ReferralActionEnum>{ReferralActionEnum::Authorization});
    // Achievements must be pointed at the new account's node, since the old node no longer exists.
    EXPECT_EQ(harness.achievements.nodes, std::vector<std::string>{"users/" + linkedId + "/achievements"});
    EXPECT_EQ(SentEvent("complete_registration"),
              (platform::AnalyticsParameters{{"registration_method", GetParam().credentialType}}));
    // The two events exclude each other: a new account sends the registration event, a known one
    // sends the login event.
    EXPECT_FALSE(SentEvent("login"));
}

INSTANTIATE_TEST_SUITE_P(
    Providers, AuthServiceLinkTest,
    ::testing::Values(LinkCase{AuthProvider::Google, SignInProvider::GamesPlatform, "Google"},
                      LinkCase{AuthProvider::Facebook, SignInProvider::SocialNetwork, "Facebook"}),
    [](const auto& info) { return std::string(info.param.credentialType); });

// A reward that cannot be paid when the new account's record is set up (its price cannot be read) stays owed:
// the link and the next start go on, and that start pays it.
TEST_F(AuthServiceTest, ARewardThatCannotBePaidStaysOwedAndTheNextStartPaysIt) {
    RegisterReader();
    harness.ConfigureProvider(SignInProvider::GamesPlatform, "g1", "g1@mail.test");
    // Only the read of the price fails, so the record can still move and the link can complete
    // without the reward.
    harness.database->Fail(
        {DatabasePath::Parse(std::string(RegistrationReward::PricePath)), DatabaseCall::GetValue});

    harness.Await(Link(AuthProvider::Google));
    const std::string linkedId = harness.service->GetUserId();
    EXPECT_EQ(Setting(PlayerPrefsHandler::LINKED_STR), "Google");
    EXPECT_EQ(harness.Stored(linkedId, "data/crystal"), "7");
    // The stored flag is "0" while the reward is owed and "1" once it is paid. It is kept in the
    // account's record, which is how a later start knows there is something left to pay.
    EXPECT_EQ(harness.Stored(linkedId, "registrationReward"), "0");
    EXPECT_TRUE(harness.bench.log.Contains(
        engine::LogLevel::Error, "varmo - the registration reward owed to the account could not be paid"));

    // The rule must go before the restart, or the price would fail to read again. The start then
    // raises 7 by 20 to "27" and sets the flag.
    harness.database->ClearRules();
    harness.StartService(test::AuthHarness::DeviceId);
    harness.StartUp();
    EXPECT_EQ(harness.service->GetUserId(), linkedId);
    EXPECT_EQ(harness.Stored(linkedId, "data/crystal"), "27");
    EXPECT_EQ(harness.Stored(linkedId, "registrationReward"), "1");
}

// The first link leaves a provider account with 27 crystals. Linking to it again from another
// device must take over that record unchanged, pay no second reward and drop the second device's
// own record.
TEST_F(AuthServiceTest, LinkingAKnownProviderAccountKeepsItsRecordAndSendsLogin) {
    RegisterReader();
    harness.ConfigureProvider(SignInProvider::GamesPlatform, "g1", "g1@mail.test");
    harness.Await(Link(AuthProvider::Google));
    const std::string linkedId = harness.service->GetUserId();
    // The same reader on a second device, still on that device's own account.
    harness.accounts.SignOut();
    // With the session and the linked setting gone and another device id, the next start has no
    // way to the provider account and registers a separate one.
    harness.bench.settings.DeleteKey(PlayerPrefsHandler::LINKED_STR);
    harness.StartService("device2");
    harness.StartUp();
    const std::string secondDeviceId = harness.service->GetUserId();

    harness.Await(Link(AuthProvider::Google));

    EXPECT_EQ(harness.service->GetUserId(), linkedId);
    EXPECT_EQ(harness.service->GetLoginTypeEnum(), LoginTypeEnum::SignInExisting);
    EXPECT_EQ(harness.Stored(linkedId, "data/crystal"), "27");
    EXPECT_EQ(harness.dbService.GetDbEntry("crystal"), "27");
    EXPECT_TRUE(harness.Stored(secondDeviceId).is_null());
    // The first link sent a registration event, so a login event can only come from the second.
    EXPECT_EQ(SentEvent("login"), (platform::AnalyticsParameters{{"login_method", "Google"}}));
    EXPECT_EQ(harness.dbService.GetDbEntry("email"), "g1@mail.test");
}

struct FailingProviderCase {
    const char* name;
    AuthProvider provider;
    bool gamesPlatformHangs;
};

std::ostream& operator<<(std::ostream& stream, const FailingProviderCase& failing) {
    return stream << failing.name;
}

// Covers providers that give no identity, whether they are not configured, not offered or never
// answer.
class AuthServiceFailingProviderTest : public AuthServiceTest,
                                       public ::testing::WithParamInterface<FailingProviderCase> {};

TEST_P(AuthServiceFailingProviderTest, LeavesTheReaderOnTheDeviceAccountWithItsData) {
    const std::string deviceId = RegisterReader(GetParam().gamesPlatformHangs);

    // The await returns normally: a provider that fails does not make the link throw. The caller
    // sees it only in the unchanged state, so every place a link would have altered is checked.
    harness.Await(Link(GetParam().provider));

    EXPECT_EQ(harness.service->GetUserId(), deviceId);
    EXPECT_EQ(harness.accounts.CurrentUser()->id, deviceId);
    EXPECT_EQ(harness.service->GetLoginTypeEnum(), LoginTypeEnum::Register);
    EXPECT_FALSE(harness.service->IsAuthorized());
    EXPECT_EQ(Setting(PlayerPrefsHandler::LINKED_STR), "(none)");
    EXPECT_EQ(harness.Stored(deviceId, "data/crystal"), "7");
    EXPECT_EQ(harness.dbService.GetDbEntry("crystal"), "7");
    EXPECT_TRUE(harness.AccountExists(DeviceEmail));
    EXPECT_TRUE(harness.referral.setups.empty());
    EXPECT_FALSE(SentEvent("login"));
    EXPECT_FALSE(SentEvent("complete_registration"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AuthServiceFailingProviderTest,
    ::testing::Values(FailingProviderCase{"GamesPlatformNotConfigured", AuthProvider::Google, false},
                      FailingProviderCase{"GamesPlatformNeverAnswers", AuthProvider::Google, true},
                      FailingProviderCase{"SocialNetworkNotConfigured", AuthProvider::Facebook, false},
                      FailingProviderCase{"PlatformAccountNotOffered", AuthProvider::Apple, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Stops one second short of the time-out, where the link must still be waiting, then lets it run
// to its end. A single attempt shows that the hung sign-in is not tried again.
TEST_F(AuthServiceTest, ANeverAnsweringGamesPlatformEndsAfterTheTimeOut) {
    RegisterReader(true);
    const engine::Task<> link = Link(AuthProvider::Google);

    harness.bench.app.Advance(platform::ProviderSignIn::DefaultTimeoutSeconds - 1.0);
    EXPECT_FALSE(link.IsCompleted());
    harness.Await(link);

    EXPECT_EQ(harness.hungGamesPlatform.attempts, 1);
    EXPECT_TRUE(harness.bench.log.Contains("ErGoogleAuth "));
}

// The reader's record is read before the provider is asked. When that read fails the link ends
// quietly with a log line, no identity is obtained, and the device account and its data stay as
// they were.
TEST_F(AuthServiceTest, AFailedBackupReadDeletesNothingAndAsksNoProvider) {
    const std::string deviceId = RegisterReader();
    harness.ConfigureProvider(SignInProvider::GamesPlatform, "g1");
    harness.database->Fail({DatabasePath::Parse("users/" + deviceId), DatabaseCall::GetValue});

    harness.Await(Link(AuthProvider::Google));
    harness.database->ClearRules();

    EXPECT_TRUE(harness.bench.log.Contains("User GetData failed"));
    EXPECT_FALSE(harness.gamesPlatform.CurrentIdentity());
    EXPECT_EQ(harness.accounts.CurrentUser()->id, deviceId);
    EXPECT_FALSE(harness.service->IsAuthorized());
    EXPECT_EQ(harness.Stored(deviceId, "data/crystal"), "7");
    EXPECT_TRUE(harness.AccountExists(DeviceEmail));
}

// Here the provider has already signed in when writing the copied record fails, so the link must
// go back to the device account. Unlike a provider failure, this one reaches the caller as an
// exception.
TEST_F(AuthServiceTest, AFailedMoveOfTheDataReturnsToTheDeviceAccount) {
    const std::string deviceId = RegisterReader();
    harness.ConfigureProvider(SignInProvider::GamesPlatform, "g1");
    // Raw JSON is written only when the data moves.
    harness.database->Fail({DatabasePath::Parse("users"), DatabaseCall::SetRawJsonValue});

    EXPECT_ANY_THROW(harness.Await(Link(AuthProvider::Google)));
    harness.database->ClearRules();

    EXPECT_EQ(harness.accounts.CurrentUser()->id, deviceId);
    EXPECT_EQ(harness.service->GetUserId(), deviceId);
    EXPECT_EQ(harness.service->GetLoginTypeEnum(), LoginTypeEnum::Register);
    EXPECT_FALSE(harness.service->IsAuthorized());
    EXPECT_EQ(Setting(PlayerPrefsHandler::LINKED_STR), "(none)");
    EXPECT_EQ(harness.Stored(deviceId, "data/crystal"), "7");
    EXPECT_TRUE(harness.AccountExists(DeviceEmail));
}

// Chapter settings are keyed by a prefix joined to the book's name, as in "nodeAmber Gate".
// Sign-out writes the progress to the account first and then clears the settings, including those
// it does not upload.
TEST_F(AuthServiceTest, SignOutUploadsOnlyStoredProgressAndClearsEveryChapterSetting) {
    const std::string deviceId = RegisterReader();
    platform::SettingsStore& settings = harness.bench.settings;
    settings.SetInt("nodeAmber Gate", 12);
    settings.SetInt("secondsAmber Gate", 30);
    settings.SetString("mc_statAmber Gate", "1:2");
    settings.SetInt("cashbackAmber Gate", 5);
    settings.SetString("background_serializedAmber Gate", "3|1|0|0|1");

    harness.Await(harness.service->SignOut(harness.books));

    // Equality with the whole object means that the statistics, cashback and background settings
    // must not appear beside node and seconds.
    EXPECT_EQ(harness.Stored(deviceId, "Amber Gate/progress"), (json{{"node", 12}, {"seconds", 30}}));
    // Progress belongs under its book; none may be written directly under the user.
    EXPECT_TRUE(harness.Stored(deviceId, "progress").is_null());
    for (const char* key : {"nodeAmber Gate", "secondsAmber Gate", "mc_statAmber Gate", "cashbackAmber Gate",
                            "background_serializedAmber Gate", "tutorial", "linked"}) {
        EXPECT_FALSE(settings.HasKey(key)) << key;
    }
    EXPECT_FALSE(harness.accounts.CurrentUser());
    EXPECT_EQ(harness.service->GetUserId(), "");
}

// Pins the order of sign-out: upload, then clear. If the upload fails, the settings are the only
// copy of the progress, so they and the session must survive.
TEST_F(AuthServiceTest, AFailedProgressUploadFailsTheSignOutBeforeAnythingIsCleared) {
    const std::string deviceId = RegisterReader();
    harness.bench.settings.SetInt("nodeAmber Gate", 12);
    harness.database->Fail(
        {DatabasePath::Parse("users/" + deviceId + "/Amber Gate"), DatabaseCall::SetValue});

    EXPECT_ANY_THROW(harness.Await(harness.service->SignOut(harness.books)));

    EXPECT_EQ(harness.bench.settings.GetInt("nodeAmber Gate"), 12);
    EXPECT_EQ(harness.accounts.CurrentUser()->id, deviceId);
}

// Only the sign-in account goes. The database record stays and even gains the progress, because
// deletion uploads it before the account is removed.
TEST_F(AuthServiceTest, DeletionRemovesTheAccountAndKeepsItsNodeWithTheProgress) {
    const std::string deviceId = RegisterReader();
    harness.bench.settings.SetInt("nodeAmber Gate", 12);

    harness.Await(harness.service->DeleteAcount(harness.books));

    EXPECT_EQ(harness.Stored(deviceId, "data/crystal"), "7");
    EXPECT_EQ(harness.Stored(deviceId, "Amber Gate/progress/node"), 12);
    EXPECT_FALSE(harness.AccountExists(DeviceEmail));
    EXPECT_FALSE(harness.accounts.CurrentUser());
    EXPECT_FALSE(harness.bench.settings.HasKey("nodeAmber Gate"));
}

// Once the account is gone its progress could no longer be uploaded under it, so a failed upload
// must stop the deletion before the account or the settings are touched.
TEST_F(AuthServiceTest, AFailedProgressUploadKeepsTheAccountAndTheProgress) {
    const std::string deviceId = RegisterReader();
    harness.bench.settings.SetInt("nodeAmber Gate", 12);
    harness.database->Fail(
        {DatabasePath::Parse("users/" + deviceId + "/Amber Gate"), DatabaseCall::SetValue});

    EXPECT_ANY_THROW(harness.Await(harness.service->DeleteAcount(harness.books)));
    harness.database->ClearRules();

    EXPECT_TRUE(harness.AccountExists(DeviceEmail));
    EXPECT_EQ(harness.bench.settings.GetInt("nodeAmber Gate"), 12);
}

// Linking cut short: the process dies after the given number of database calls of the link (from before the
// first to past the point where a whole link is done), and the next start must sign in to an account that
// holds the reader's data.
class AuthServiceInterruptedLinkTest : public AuthServiceTest,
                                       public ::testing::WithParamInterface<std::size_t> {};

TEST_P(AuthServiceInterruptedLinkTest, TheNextStartSignsInToTheAccountThatHoldsTheData) {
    RegisterReader();
    harness.ConfigureProvider(SignInProvider::GamesPlatform, "g1", "g1@mail.test");
    harness.database->CutOffAfter(GetParam());
    const engine::Task<> link = Link(AuthProvider::Google);
    // Long enough for the provider's sign-in; a cut-off call never completes, so the link stops there.
    for (int frame = 0; frame < 3000 && !link.IsCompleted(); ++frame) {
        harness.bench.app.RunFrames(1);
    }
    // The task may be left unfinished on purpose and nobody awaits it, so it is marked as dealt
    // with.
    link.MarkObserved();

    // The service is replaced while the database is still cut off; only then do calls work again
    // for the start-up.
    harness.StartService(test::AuthHarness::DeviceId);
    harness.database->ClearRules();
    harness.StartUp();

    const std::string userId = harness.service->GetUserId();
    ASSERT_FALSE(userId.empty());
    // The reader's 7 crystals, and on the account the link made 20 more: the registration reward is paid
    // even when the link was cut short before it, and once.
    const bool linked = Setting(PlayerPrefsHandler::LINKED_STR) == "Google";
    EXPECT_EQ(harness.service->IsAuthorized(), linked);
    const json crystals = harness.Stored(userId, "data/crystal");
    EXPECT_EQ(crystals, linked ? "27" : "7") << "signed in as " << userId;
    EXPECT_EQ(json(harness.dbService.GetDbEntry("crystal").value_or("")), crystals);
    if (linked) {
        EXPECT_EQ(harness.Stored(userId, "registrationReward"), "1");
    }

    // A further start must change nothing: a reward paid again would give "47" in place of "27".
    harness.StartService(test::AuthHarness::DeviceId);
    harness.StartUp();
    EXPECT_EQ(harness.Stored(harness.service->GetUserId(), "data/crystal"), crystals);
}

// The end of the range is excluded, so the cuts run from 0 to 39. If a link comes to need more
// database calls than that, the range has to grow with it.
INSTANTIATE_TEST_SUITE_P(BetweenEveryStep, AuthServiceInterruptedLinkTest,
                         ::testing::Range<std::size_t>(0, 40),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return "AfterCall" + std::to_string(info.param);
                         });

} // namespace
} // namespace varmo
