#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/HeadlessBackend.h"
#include "game/backend/NetworkManager.h"
#include "game/backend/services/DbService.h"
#include "game/content/SpriteLibrary.h"
#include "game/extensions/TranslationContext.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LoadingChapterScene.h"
#include "game/scenes/PlatformServices.h"
#include "game/scenes/RegistrationScene.h"
#include "game/story/NodeParser.h"
#include "game/story/loading/LoadAddressables.h"
#include "support/TemporaryFolder.h"
#include "tests/game/support/ChapterFixture.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr int Graphs = 4;
constexpr int NodesPerGraph = 500;

// A broken load must not pass as a fast one: the program stops, saying why.
[[noreturn]] void Stop(const engine::LogCapture& log, const char* reason) {
    std::fprintf(stderr, "chapter_load: %s\n", reason);
    for (const std::string& line : log.Texts(engine::LogLevel::Warning)) {
        std::fprintf(stderr, "  %s\n", line.c_str());
    }
    std::abort();
}

// Runs frames until the predicate holds.
template <class Predicate>
void RunUntil(engine::Application& application, const engine::LogCapture& log, Predicate predicate) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline) {
            Stop(log, "the game did not get there in a minute");
        }
        application.RunFrames(1);
        std::this_thread::yield();
    }
}

// The game started headless on the demo content as app/main.cpp starts it (signed in, record filled), with
// "amber" current at chapter 0 of four sub-chapters, and "LoadingChapter" built over a generated chapter of
// 2,000 nodes in 4 graphs with its data sets and pictures. "Story" is an empty scene: the figure ends where the
// hub is committed and "Story" has opened.
void LoadingChapterToStory(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    testsupport::TemporaryFolder folder;
    engine::ApplicationSettings settings;
    settings.backend = std::make_unique<engine::HeadlessBackend>();
    engine::Application application(std::move(settings));
    engine::LogCapture log;
    {
        varmo::PlatformServices services(folder / "data", VARMO_TEST_CONTENT_DIR);
        varmo::RegistrationScene::Register(application.Scenes(), services.ForRegistration());
        application.Scenes().Load(std::string(varmo::RegistrationScene::Name));
        // Only "LoadingChapter" and "Story" are registered: the start-up ends by naming its first scene.
        RunUntil(application, log, [&log] { return log.Contains("varmo - first scene: "); });

        varmo::NetworkManager& network = *varmo::NetworkManager::NM();
        for (const varmo::Book& book : network.GetBookInfo()) {
            if (book.name == "Amber Gate") {
                network.SetCurrentBook(book);
            }
        }
        auto chapter = network.SetDatabaseEntryAsync(std::string("Amber Gatechapter"), 0);
        auto subchapters = network.SetDatabaseEntryAsync(std::string("Amber Gatesubchapters"), std::to_string(Graphs));
        RunUntil(application, log, [&] { return chapter.IsCompleted() && subchapters.IsCompleted(); });

        varmo::test::ChapterFixture fixture("Amber Gate", {Graphs}, NodesPerGraph);
        network.SetLoadingImage("Skin0");
        varmo::test::FixtureContentBundles bundles(fixture);
        varmo::SpriteLibrary sprites(bundles);
        application.Scenes().Register(std::string(varmo::LoadAddressables::StoryScene), [](engine::Scene&) {});
        varmo::LoadingChapterScene::Register(
            application.Scenes(), varmo::SceneServices{bundles, sprites, services.Settings(), VARMO_TEST_CONTENT_DIR});

        std::size_t nodes = 0;
        for (auto _ : state) {
            application.Scenes().Load(std::string(varmo::LoadingChapterScene::Name));
            // The load happens at the end of the frame; until then the last iteration's "Story" is active.
            application.RunFrames(1);
            RunUntil(application, log, [&application] {
                return application.Scenes().ActiveSceneName() == varmo::LoadAddressables::StoryScene;
            });
            state.PauseTiming();
            nodes = 0;
            for (const auto& graph : varmo::NodeParser::content.subChapters) {
                nodes += graph->Size();
            }
            if (nodes != static_cast<std::size_t>(Graphs * NodesPerGraph) ||
                log.Contains(engine::LogLevel::Error, "chapter loading failed")) {
                Stop(log, ("the chapter did not load whole: " + std::to_string(nodes) + " nodes").c_str());
            }
            varmo::NodeParser::ClearContent();
            state.ResumeTiming();
        }
        state.counters["nodes"] = static_cast<double>(nodes);
        state.counters["pictures"] = static_cast<double>(fixture.PictureKeys().size());
    }
    varmo::NodeParser::ClearContent();
    varmo::NetworkManager::ResetNM();
    varmo::DbService::OnValuteChanged.Clear();
    varmo::TranslationContext::Reset();
}
BENCHMARK(LoadingChapterToStory)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
