#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/HeadlessBackend.h"
#include "game/backend/NetworkManager.h"
#include "game/backend/services/DbService.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/TranslationContext.h"
#include "game/home/ContentImage.h"
#include "game/scenes/HomescreenScene.h"
#include "game/scenes/PlatformServices.h"
#include "game/scenes/RegistrationScene.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

// Runs frames, giving the stores' and content's workers real time, until the condition holds.
void RunUntil(engine::Application& application, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::abort();
        }
        application.RunFrames(1);
        std::this_thread::yield();
    }
}

bool CoversShown(engine::Application& application) {
    engine::GameObject* home = application.Scenes().ActiveScene().Find("Homescreen");
    for (varmo::ContentImage* image : home->GetComponentsInChildren<varmo::ContentImage>()) {
        if (image->IsLoading()) {
            return false;
        }
    }
    return true;
}

enum class Until { FirstInteractiveFrame, CoversShown };

// One start of the program as app/main.cpp makes it, headless on the demo content, with the home screen as
// its only later scene: from making the application and the platform services to the home screen's first
// frame (or to every cover on it being shown). The first start of a data folder signs a new reader up, who
// then counts as having finished the onboarding and as having started two books.
void StartToHomescreen(const std::filesystem::path& dataFolder, Until until) {
    engine::ApplicationSettings settings;
    settings.backend = std::make_unique<engine::HeadlessBackend>();
    engine::Application application(std::move(settings));
    engine::LogCapture log;
    {
        varmo::PlatformServices services(dataFolder, VARMO_TEST_CONTENT_DIR);
        varmo::RegistrationScene::Register(application.Scenes(), services.ForRegistration());
        varmo::HomescreenScene::Register(application.Scenes(), services.ForScenes());
        application.Scenes().Load(std::string(varmo::RegistrationScene::Name));
        RunUntil(application, [&] {
            return log.Contains("varmo - user id: ") || application.Scenes().ActiveSceneName() == "Homescreen";
        });
        if (application.Scenes().ActiveSceneName() != "Homescreen") {
            const std::string user = varmo::NetworkManager::NM()->GetUserMetadata().Id;
            const engine::Task<> write =
                services.Database().Root().Child("users/" + user + "/achievements/SetupVarmo").SetValueAsync("2");
            RunUntil(application, [&] { return write.IsCompleted(); });
            write.Result();
            services.Settings().SetString(varmo::PlayerPrefsHandler::BOOK_READ_ORDER_STR, "1|0");
        } else {
            application.RunFrames(1);
            if (until == Until::CoversShown) {
                RunUntil(application, [&] { return CoversShown(application); });
            }
        }
    }
    if (log.Contains(engine::LogLevel::Error, "Error: ")) {
        std::abort();
    }
    varmo::NetworkManager::ResetNM();
    varmo::DbService::OnValuteChanged.Clear();
    varmo::TranslationContext::Reset();
}

void Run(benchmark::State& state, Until until) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    testsupport::TemporaryFolder folder;
    StartToHomescreen(folder / "data", until);
    for (auto _ : state) {
        StartToHomescreen(folder / "data", until);
    }
}

// A returning reader: silent sign-in, the record read back, the book catalogue, then the home screen built
// and its first frame run (the buttons take taps from here on).
void HomescreenFirstInteractiveFrame(benchmark::State& state) {
    Run(state, Until::FirstInteractiveFrame);
}
BENCHMARK(HomescreenFirstInteractiveFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same, until every cover of both grids has been decoded and shown.
void HomescreenCoversShown(benchmark::State& state) {
    Run(state, Until::CoversShown);
}
BENCHMARK(HomescreenCoversShown)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
