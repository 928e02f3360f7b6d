#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/HeadlessBackend.h"
#include "game/backend/NetworkManager.h"
#include "game/backend/services/DbService.h"
#include "game/extensions/TranslationContext.h"
#include "game/scenes/PlatformServices.h"
#include "game/scenes/RegistrationScene.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

// One start of the program as app/main.cpp makes it, headless, on the demo content: from making the
// application and the platform services of the data folder to the start-up choosing its first scene.
void StartToFirstScene(const std::filesystem::path& dataFolder) {
    engine::ApplicationSettings settings;
    settings.backend = std::make_unique<engine::HeadlessBackend>();
    engine::Application application(std::move(settings));
    engine::LogCapture log;
    {
        varmo::PlatformServices services(dataFolder, VARMO_TEST_CONTENT_DIR);
        varmo::RegistrationScene::Register(application.Scenes(), services.ForRegistration());
        application.Scenes().Load(std::string(varmo::RegistrationScene::Name));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!log.Contains("varmo - user id: ")) {
            if (std::chrono::steady_clock::now() > deadline) {
                std::abort();
            }
            application.RunFrames(1);
            std::this_thread::yield();
        }
    }
    if (log.Contains(engine::LogLevel::Error, "Error: ")) {
        std::abort();
    }
    varmo::NetworkManager::ResetNM();
    varmo::DbService::OnValuteChanged.Clear();
    varmo::TranslationContext::Reset();
}

// A new install: the embedded database is seeded and the device account is made (its password hashed at
// the production strength).
void ColdStartFreshInstall(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<testsupport::TemporaryFolder> folder(std::in_place);
        state.ResumeTiming();
        StartToFirstScene(*folder / "data");
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ColdStartFreshInstall)->Unit(benchmark::kMillisecond)->UseRealTime();

// A returning reader: the saved session signs the device account in silently and the record is read back.
void ColdStartReturningReader(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    testsupport::TemporaryFolder folder;
    StartToFirstScene((folder / "data"));
    for (auto _ : state) {
        StartToFirstScene((folder / "data"));
    }
}
BENCHMARK(ColdStartReturningReader)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
