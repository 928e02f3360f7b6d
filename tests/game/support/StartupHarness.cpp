#include "game/support/StartupHarness.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/backend/services/AdvertisementService.h"
#include "game/backend/services/DbService.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/TranslationContext.h"
#include "platform/content/ContentCatalog.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

namespace varmo::test {

namespace {

const std::filesystem::path ContentFolder(VARMO_TEST_CONTENT_DIR);
// Hashing at the production strength would make every sign-in take seconds.
constexpr std::int64_t TestPasswordIterations = 1000;

// The hosted rules and price table, as the embedded database seeds them on its first start.
void SeedRemoteDefaults(MemoryRealtimeDatabase& database) {
    // Each file must hold JSON whose keys are database paths; a parse error escapes through the
    // constructor and fails the test. The directory order is unspecified, so no file may rely on
    // being seeded before another.
    for (const auto& file : std::filesystem::directory_iterator(ContentFolder / "remote")) {
        std::ifstream stream(file.path());
        const nlohmann::json seed = nlohmann::json::parse(stream);
        for (const auto& [path, value] : seed.items()) {
            database.Seed(path, value);
        }
    }
}

} // namespace

// The constructor registers this list and BootToFirstScene waits on it, so a scene added here is
// covered by both.
const std::vector<std::string>& StartupHarness::FirstScenes() {
    static const std::vector<std::string> scenes{std::string(NetworkManager::OnboardingScene),
                                                 std::string(NetworkManager::HomescreenScene),
                                                 std::string(NetworkManager::LoadingChapterScene)};
    return scenes;
}

// Members are built in declaration order, which puts the folder before the files opened inside it.
// The local accounts are built even when a replacement is given; the replacement is held by
// reference and must outlive the harness.
StartupHarness::StartupHarness(platform::AccountService* replacementAccounts)
    : credentials(folder / "credentials.json"),
      localAccounts(folder / "accounts.sqlite", credentials, TestPasswordIterations),
      accounts(replacementAccounts ? *replacementAccounts : localAccounts),
      content(platform::ContentCatalog::Load(ContentFolder), folder / "content-cache") {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    PlayerPrefsHandler::Bind(settings);
    SeedRemoteDefaults(*database);
    // A fixed device time keeps results independent of the day the tests run.
    clock.deviceUnixSeconds = 1'750'000'000;
    for (const std::string& scene : FirstScenes()) {
        app.Scenes().Register(scene, [](engine::Scene&) {});
    }
}

StartupHarness::~StartupHarness() {
    // As the program does: the scene objects (the singleton and its services) go before the stand-ins.
    app.DestroyAllObjects();
    // These are static and outlive the harness; a handler left subscribed could be called by the
    // next test after its target has gone.
    NetworkManager::ResetNM();
    AdvertisementService::OnAdsTryToLoad.Clear();
    AdvertisementService::OnConsentInfoUpdate.Clear();
    PlayerPrefsHandler::Reset();
    DbService::OnValuteChanged.Clear();
    TranslationContext::Reset();
}

// The injectFaults flag is read here, so setting it after Boot does not change the database in
// use. Both branches are converted to the base pointer because the conditional operator needs one
// common type.
void StartupHarness::Boot() {
    RegistrationScene::Register(
        app.Scenes(),
        RegistrationScene::Services{
            NetworkManager::Platform{accounts,
                                     injectFaults ? std::shared_ptr<platform::RealtimeDatabase>(faults)
                                                  : std::shared_ptr<platform::RealtimeDatabase>(database),
                                     content, http, connectivity, credentials, "device1", socialNetwork,
                                     gamesPlatform, clock, appInfo, systemLanguage, ads},
            AnalyticController::Services{productAnalytics, hostedAnalytics, attributionEvents, attribution,
                                         appInfo, "Test"},
            ContentFolder});
    app.Scenes().Load(std::string(RegistrationScene::Name));
    app.RunFrames(1);
}

bool StartupHarness::BootToFirstScene() {
    Boot();
    return RunUntil([this] {
        const std::vector<std::string>& scenes = FirstScenes();
        return std::find(scenes.begin(), scenes.end(), ActiveScene()) != scenes.end();
    });
}

// The deadline is 20 seconds of real time, whatever the game clock says. The predicate is tested
// first, so a condition that already holds runs no frame. The short sleep gives background threads
// time to finish, which also means the number of frames run differs between runs.
bool StartupHarness::RunUntilImpl(const std::function<bool()>& predicate) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        app.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Throws before the singleton exists, where SingletonObject returns null instead.
NetworkManager& StartupHarness::Manager() const {
    NetworkManager* manager = NetworkManager::NM();
    if (!manager) {
        throw std::logic_error("no NetworkManager is published");
    }
    return *manager;
}

std::vector<std::string> StartupHarness::StepLines() const {
    std::vector<std::string> steps;
    for (const std::string& line : log.Texts(engine::LogLevel::Info)) {
        if (line.starts_with("varmo - starting: ") || line.starts_with("varmo - finished: ")) {
            steps.push_back(line);
        }
    }
    return steps;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one, and an empty fragment
// matches every line.
int StartupHarness::CountLines(std::string_view fragment) const {
    const std::vector<engine::LogLine> lines = log.Lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [fragment](const engine::LogLine& line) {
            return line.text.find(fragment) != std::string::npos;
        }));
}

std::string StartupHarness::ActiveScene() {
    return app.Scenes().ActiveSceneName();
}

engine::GameObject* StartupHarness::SingletonObject(std::string_view path) const {
    NetworkManager* manager = NetworkManager::NM();
    return manager ? manager->gameObject().Find(path) : nullptr;
}

} // namespace varmo::test
