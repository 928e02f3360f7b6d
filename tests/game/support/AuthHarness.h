#pragma once

#include "game/backend/IPushNotifications.h"
#include "game/backend/services/AnalyticController.h"
#include "game/backend/services/AuthService.h"
#include "game/backend/services/DbService.h"
#include "game/backend/services/IAchievementSetup.h"
#include "game/backend/services/IReferralSetup.h"
#include "game/backend/services/TimeService.h"
#include "game/support/BackendHarness.h"
#include "game/support/ManualTimeSource.h"
#include "game/support/MockContentBundles.h"
#include "game/support/RecordingTimerClock.h"
#include "platform/accounts/LocalAccountService.h"
#include "platform/analytics/LocalAttributionService.h"
#include "platform/analytics/RecordingAnalyticsSink.h"
#include "platform/database/FaultInjectingDatabase.h"
#include "platform/device/FileCredentialStore.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/signin/SettingsProviderSignIn.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace varmo::test {

// A provider whose service never calls back, as a hung social-network or games-platform service.
class UnansweringProviderSignIn : public platform::ProviderSignIn {
public:
    explicit UnansweringProviderSignIn(platform::SignInProvider provider) : _provider(provider) {}

    platform::SignInProvider Provider() const override { return _provider; }
    void SignIn(bool, Callback) override { ++attempts; }
    void SignOut() override {}
    std::optional<platform::ProviderIdentity> CurrentIdentity() const override { return std::nullopt; }

    int attempts = 0;

private:
    platform::SignInProvider _provider;
};

// Keeps what the sign-in service asked of the referral program.
class RecordingReferralSetup : public IReferralSetup {
public:
    engine::Task<> SetupReferralForAuthorizedUser(LoginTypeEnum loginType) override {
        setups.push_back(loginType);
        return engine::Task<>::Completed();
    }
    engine::Task<> SetReferralAction(ReferralActionEnum action) override {
        actions.push_back(action);
        return engine::Task<>::Completed();
    }

    std::vector<LoginTypeEnum> setups;
    std::vector<ReferralActionEnum> actions;
};

// Keeps the nodes the achievements were set up with.
class RecordingAchievementSetup : public IAchievementSetup {
public:
    engine::Task<> SetupAchievementsForUser(platform::DatabaseReference node) override {
        nodes.push_back(node.Path().Text());
        return engine::Task<>::Completed();
    }

    std::vector<std::string> nodes;
};

// Acts as the signed-in account, unless a test read names another user.
class ActingUser : public platform::SignedInUserSource {
public:
    explicit ActingUser(const platform::SignedInUserSource& accounts) : _accounts(accounts) {}

    std::optional<std::string> SignedInUserId() const override {
        return actingAs ? actingAs : _accounts.SignedInUserId();
    }

    std::optional<std::string> actingAs;

private:
    const platform::SignedInUserSource& _accounts;
};

// Drops the pushes the timers schedule; the sign-in tests do not look at them.
class IgnoredPushNotifications : public IPushNotifications {
public:
    void SendPushNotification(NotificationPushItemType, int) override {}
};

// What the sign-in tests stand on: the back-end harness for the application, the settings and the error
// service; real local accounts, a real secure credential file and the real embedded database behind the
// hosted access rules, all in a fresh temporary folder, so that a step taken as the wrong user fails as it
// would on the hosted services; the user data, time and analytics services; and the provider sign-ins
// answering from the settings. A second StartService stands for the program's next start on the device.
class AuthHarness {
public:
    static constexpr const char* DeviceId = "device1";

    AuthHarness();
    AuthHarness(const AuthHarness&) = delete;
    AuthHarness& operator=(const AuthHarness&) = delete;

    // A new sign-in service as the start-up builds it, replacing the previous one. A hung games platform
    // stands in for the configured one when asked.
    AuthService& StartService(std::string deviceUniqueId = DeviceId, bool gamesPlatformHangs = false);
    // Runs the start-up sign-in and, once it succeeds, the user record set-up, as the start-up does.
    void StartUp();
    // Makes the provider's sign-in answer with this account (the token names the account).
    void ConfigureProvider(platform::SignInProvider provider, const std::string& userId,
                           const std::string& email = "");

    // What the database holds at users/{userId}/{path} (the whole node for an empty path), read as that
    // user, since the access rules let nobody else read it; null when nothing.
    nlohmann::json Stored(const std::string& userId, const std::string& path = "");
    // Whether the authentication service still has an account with this e-mail.
    bool AccountExists(const std::string& email);
    // The device account's password as the secure store keeps it.
    std::string DevicePassword() const;
    // The product-analytics events sent so far, by wire name.
    std::vector<std::string> EventNames() const;

    template <class T> decltype(auto) Await(const engine::Task<T>& task) { return bench.Await(task); }

    BackendHarness bench;
    testsupport::TemporaryFolder folder;
    platform::FileCredentialStore credentials;
    platform::LocalAccountService accounts;
    ActingUser users{accounts};
    std::shared_ptr<platform::FaultInjectingDatabase> database;
    RecordingTimerClock timers;
    ::testing::NiceMock<MockContentBundles> content;
    DbService dbService;
    platform::FakeHttpClient http;
    ManualTimeSource clock;
    IgnoredPushNotifications pushes;
    TimeService timeService{dbService, bench.errorService, http, pushes, clock};
    platform::RecordingAnalyticsSink productAnalytics;
    platform::RecordingAnalyticsSink hostedAnalytics;
    platform::RecordingAnalyticsSink attributionEvents;
    platform::LocalAttributionService attribution{bench.settings, "install1"};
    AnalyticController& analyticController;
    platform::SettingsProviderSignIn socialNetwork{platform::SignInProvider::SocialNetwork, bench.settings};
    platform::SettingsProviderSignIn gamesPlatform{platform::SignInProvider::GamesPlatform, bench.settings};
    UnansweringProviderSignIn hungGamesPlatform{platform::SignInProvider::GamesPlatform};
    RecordingReferralSetup referral;
    RecordingAchievementSetup achievements;
    std::vector<Book> books;
    std::unique_ptr<AuthService> service;
};

} // namespace varmo::test
