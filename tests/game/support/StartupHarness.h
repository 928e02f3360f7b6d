#pragma once

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/backend/NetworkManager.h"
#include "game/scenes/RegistrationScene.h"
#include "game/support/AuthHarness.h"
#include "game/support/FixedConnectivityCheck.h"
#include "game/support/ManualTimeSource.h"
#include "game/support/MemoryRealtimeDatabase.h"
#include "platform/accounts/AccountService.h"
#include "platform/accounts/LocalAccountService.h"
#include "platform/ads/SimulatedAdMediation.h"
#include "platform/analytics/LocalAttributionService.h"
#include "platform/analytics/RecordingAnalyticsSink.h"
#include "platform/content/LocalContentBundles.h"
#include "platform/database/FaultInjectingDatabase.h"
#include "platform/device/AppInfo.h"
#include "platform/device/FileCredentialStore.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/signin/SettingsProviderSignIn.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varmo::test {

// What the start-up tests stand on: an application on a manual clock with the "Registration" scene built
// as the program builds it and empty stand-ins of the scenes start-up chooses from; the demo content; the
// in-memory database seeded with the content's hosted rules and price table; real local accounts and a real
// credential file in a fresh folder; recording analytics. Static state is reset when it goes, so every test
// starts from a clean game.
class StartupHarness {
public:
    // The scenes a start-up may choose; each is registered empty, so the choice shows as the active scene.
    static const std::vector<std::string>& FirstScenes();

    // accounts replaces the local accounts service when given.
    explicit StartupHarness(platform::AccountService* accounts = nullptr);
    ~StartupHarness();
    StartupHarness(const StartupHarness&) = delete;
    StartupHarness& operator=(const StartupHarness&) = delete;

    // Loads "Registration" with the app described by appInfo; the start-up runs from there.
    void Boot();
    // Runs frames (waiting for the background work of the accounts and the content) until the predicate
    // holds; false when it still fails after a few seconds.
    template <class Predicate> bool RunUntil(Predicate predicate) {
        return RunUntilImpl(std::function<bool()>(std::move(predicate)));
    }
    // Boots and runs until the start-up has chosen its first scene; false when it never does.
    bool BootToFirstScene();
    template <class T> decltype(auto) Await(const engine::Task<T>& task) {
        RunUntil([&task] { return task.IsCompleted(); });
        return task.Result();
    }

    NetworkManager& Manager() const;
    // The log lines with the prefix of the start-up steps, in order.
    std::vector<std::string> StepLines() const;
    // How many lines of the engine and error log hold the fragment.
    int CountLines(std::string_view fragment) const;
    std::string ActiveScene();
    // The interface object of the singleton at that path below its canvas; null when there is none.
    engine::GameObject* SingletonObject(std::string_view path) const;

    engine::Application app;
    engine::LogCapture log;
    platform::MemorySettingsStore settings;
    testsupport::TemporaryFolder folder;
    platform::FileCredentialStore credentials;
    platform::LocalAccountService localAccounts;
    platform::AccountService& accounts;
    std::shared_ptr<MemoryRealtimeDatabase> database = std::make_shared<MemoryRealtimeDatabase>();
    // The database above behind a fault injector, which the game talks to instead when injectFaults is set
    // before Boot: calls fail or are held where a test asks.
    std::shared_ptr<platform::FaultInjectingDatabase> faults =
        std::make_shared<platform::FaultInjectingDatabase>(database);
    bool injectFaults = false;
    platform::LocalContentBundles content;
    platform::FakeHttpClient http;
    FixedConnectivityCheck connectivity;
    ManualTimeSource clock;
    platform::RecordingAnalyticsSink productAnalytics;
    platform::RecordingAnalyticsSink hostedAnalytics;
    platform::RecordingAnalyticsSink attributionEvents;
    platform::LocalAttributionService attribution{settings, "install1"};
    platform::SettingsProviderSignIn socialNetwork{platform::SignInProvider::SocialNetwork, settings};
    platform::SettingsProviderSignIn gamesPlatform{platform::SignInProvider::GamesPlatform, settings};
    platform::AppInfo appInfo{"com.varmo.test", "1.0.0", platform::PlatformKind::Linux, false};
    std::string systemLanguage = "en";
    // Scripted ads without screens: shows follow the script.
    platform::SimulatedAdMediation ads{settings};

private:
    bool RunUntilImpl(const std::function<bool()>& predicate);
};

} // namespace varmo::test
