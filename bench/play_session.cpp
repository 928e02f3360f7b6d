#include "engine/core/AllocatorPolicy.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/WindowBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/NetworkManager.h"
#include "game/backend/services/DbService.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/TranslationContext.h"
#include "game/model/EmotionEnum.h"
#include "game/model/MonologueState.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PlatformServices.h"
#include "game/scenes/RegistrationScene.h"
#include "game/stage/CameraController.h"
#include "game/stage/PlayerController.h"
#include "game/story/NodeParser.h"
#include "game/story/ui/SpeechTextController.h"
#include "game/story/ui/TextOnBackground.h"
#include "platform/settings/SettingsStore.h"
#include "support/TemporaryFolder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

// The real game on the demo content, drawn as a reader sees it, one frame at a time at 60 frames a second.
// With VARMO_BENCH_WINDOW=1 it draws into a window (run it under Xvfb where there is no display); otherwise
// into an offscreen frame of the window's size through the same renderer, which draws every changed frame as
// the window does. Each benchmark is one session of the program: run one per process (--benchmark_filter)
// for its peak memory to mean anything.

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WindowWidth = 540;
constexpr int WindowHeight = 960;
constexpr double FrameSeconds = 1.0 / 60.0;

// Draws every frame whose picture changed, with nowhere to show it.
class OffscreenBackend : public engine::RenderBackend {
public:
    OffscreenBackend() : RenderBackend(WindowWidth, WindowHeight) {}
    void PollInput(engine::Application& application) override {
        application.SetScreenSize(Width(), Height());
    }
};

bool InWindow() {
    const char* wanted = std::getenv("VARMO_BENCH_WINDOW");
    return wanted && std::string(wanted) == "1";
}

std::unique_ptr<engine::RenderBackend> MakeBackend() {
    if (InWindow()) {
        engine::WindowSettings window;
        window.width = WindowWidth;
        window.height = WindowHeight;
        return std::make_unique<engine::WindowBackend>(window);
    }
    return std::make_unique<OffscreenBackend>();
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

[[noreturn]] void Stop(const char* reason) {
    std::fprintf(stderr, "play_session: %s\n", reason);
    std::abort();
}

// The program as app/main.cpp starts it, on a fresh data folder and the real clock.
struct Session {
    Session() {
        engine::ApplyAllocatorPolicy();
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        engine::ApplicationSettings settings;
        settings.backend = MakeBackend();
        settings.clock = std::make_unique<engine::SystemClock>();
        app = std::make_unique<engine::Application>(std::move(settings));
        services = std::make_unique<varmo::PlatformServices>(folder / "data", VARMO_TEST_CONTENT_DIR);
        varmo::RegistrationScene::Register(app->Scenes(), services->ForRegistration());
        varmo::RegisterGameScenes(app->Scenes(), services->ForScenes());
        varmo::SpriteLibrary::Publish(&services->ForScenes().sprites);
        app->Scenes().Load(std::string(varmo::RegistrationScene::Name));
        RunUntil([this] { return log.Contains("varmo - user id: "); });
        frameMilliseconds.clear();
    }
    ~Session() {
        app->DestroyAllObjects();
        varmo::SpriteLibrary::Publish(nullptr);
        services.reset();
        app.reset();
        varmo::NetworkManager::ResetNM();
        varmo::DbService::OnValuteChanged.Clear();
        varmo::TranslationContext::Reset();
    }

    // One frame, paced to 60 a second; its own time is kept.
    void Frame() {
        const auto start = Clock::now();
        app->RunFrames(1);
        const auto end = Clock::now();
        frameMilliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        std::this_thread::sleep_until(start + std::chrono::duration<double>(FrameSeconds));
    }

    template <class Predicate> void RunUntil(Predicate predicate) {
        const auto deadline = Clock::now() + std::chrono::minutes(1);
        while (!predicate()) {
            if (Clock::now() > deadline) {
                std::fprintf(stderr, "play_session: stuck in scene %s\n", ActiveScene().c_str());
                Stop("the game did not get there in a minute");
            }
            Frame();
        }
    }

    void RunFor(double seconds) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            Frame();
        }
    }

    std::string ActiveScene() const { return app->Scenes().ActiveSceneName(); }

    void ReportFrames(benchmark::State& state, const std::string& prefix) {
        std::vector<double> sorted = frameMilliseconds;
        if (sorted.empty()) {
            return;
        }
        std::sort(sorted.begin(), sorted.end());
        auto at = [&sorted](double share) {
            return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(share * sorted.size()))];
        };
        state.counters[prefix + "_frames"] = static_cast<double>(sorted.size());
        state.counters[prefix + "_p50_ms"] = at(0.5);
        state.counters[prefix + "_p90_ms"] = at(0.9);
        state.counters[prefix + "_p99_ms"] = at(0.99);
        state.counters[prefix + "_max_ms"] = sorted.back();
        frameMilliseconds.clear();
    }

    testsupport::TemporaryFolder folder;
    engine::LogCapture log;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<varmo::PlatformServices> services;
    std::vector<double> frameMilliseconds;
};

// Start-up to the home screen with its covers, then two seconds on it.
void BM_HomeScreen(benchmark::State& state) {
    for (auto _ : state) {
        Session session;
        const auto start = Clock::now();
        engine::SceneManager::LoadScene(std::string(varmo::NetworkManager::HomescreenScene));
        session.RunUntil([&] { return session.ActiveScene() == varmo::NetworkManager::HomescreenScene; });
        state.counters["home_open_s"] = std::chrono::duration<double>(Clock::now() - start).count();
        // The frame that builds the home screen and draws it for the first time.
        state.counters["home_first_frame_ms"] = session.frameMilliseconds.front();
        session.RunFor(2.0);
        session.ReportFrames(state, "home");
        state.counters["rss_mb"] = ResidentMegabytes();
        state.counters["peak_rss_mb"] = PeakResidentMegabytes();
    }
}
BENCHMARK(BM_HomeScreen)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The chapter's first words are on the screen: a line types in the dialog box, or a text card shows.
bool FirstWordsShown() {
    varmo::SpeechTextController* speech = varmo::NodeParser::sceneData.speechTextController.Get();
    varmo::TextOnBackground* card = varmo::NodeParser::sceneData.textOnBG.Get();
    return (speech && speech->IsTyping()) || (card && card->gameObject().activeInHierarchy());
}

// Resumes chapter `range(0)` of the first demo book at node `range(1)` on background `range(2)`, as a reader
// who left there comes back, from the loading screen (time to its first words on the screen, longest frame),
// then reads as a reader does: a tap every 1.2 s starts the next line; the background pans from side to side
// and the main character's face cross-fades every 1.5 s.
void BM_OpenAndReadChapter(benchmark::State& state) {
    const int chapter = static_cast<int>(state.range(0));
    const int resumeNode = static_cast<int>(state.range(1));
    const int background = static_cast<int>(state.range(2));
    for (auto _ : state) {
        Session session;
        varmo::NetworkManager& network = *varmo::NetworkManager::NM();
        const varmo::Book book = network.GetBookInfo().front();
        network.SetCurrentBook(book);
        network.SetBookIndex(0);
        platform::SettingsStore& settings = varmo::PlayerPrefsHandler::Store();
        settings.SetInt(varmo::PlayerPrefsHandler::CURRENT_NODE_INT(), resumeNode);
        settings.SetString(varmo::PlayerPrefsHandler::CURRENT_BACKGROUND_SERIALIZED_STR(),
                           std::to_string(background) + "|0|0|0|1");
        auto stored = network.SetDatabaseEntryAsync(book.name + "chapter", chapter);
        session.RunUntil([&] { return stored.IsCompleted(); });
        session.frameMilliseconds.clear();

        const auto start = Clock::now();
        engine::SceneManager::LoadScene(std::string(varmo::NetworkManager::LoadingChapterScene));
        session.RunUntil([&] { return session.ActiveScene() == "Story"; });
        state.counters["story_open_s"] = std::chrono::duration<double>(Clock::now() - start).count();
        session.RunUntil(FirstWordsShown);
        state.counters["first_line_s"] = std::chrono::duration<double>(Clock::now() - start).count();
        session.ReportFrames(state, "open");
        state.counters["open_peak_rss_mb"] = PeakResidentMegabytes();
        state.counters["open_rss_mb"] = ResidentMegabytes();
        double pictureBytes = 0.0;
        for (const auto& [key, sprite] : varmo::NodeParser::content.sprites) {
            if (sprite) {
                pictureBytes += static_cast<double>(sprite->GetTexture().Pixels().size());
            }
        }
        state.counters["pictures"] = static_cast<double>(varmo::NodeParser::content.sprites.size());
        state.counters["picture_mb"] = pictureBytes / (1024.0 * 1024.0);

        // Four seconds each: lines typing, the background panning, the face cross-fading, then all at once.
        const struct {
            const char* name;
            bool type;
            bool pan;
            bool fade;
        } phases[] = {{"type", true, false, false},
                      {"pan", false, true, false},
                      {"fade", false, false, true},
                      {"all", true, true, true}};
        int step = 0;
        for (const auto& phase : phases) {
            auto nextTap = Clock::now();
            auto nextMove = Clock::now();
            const auto end = Clock::now() + std::chrono::seconds(4);
            while (Clock::now() < end) {
                const auto now = Clock::now();
                engine::Image* zone = varmo::NodeParser::sceneData.inputZone.Get();
                if (phase.type && now >= nextTap && zone) {
                    nextTap = now + std::chrono::milliseconds(1200);
                    engine::ui::Tap(zone->gameObject());
                }
                if (now >= nextMove) {
                    nextMove = now + std::chrono::milliseconds(1500);
                    ++step;
                    varmo::CameraController* camera = varmo::NodeParser::sceneData.camera.Get();
                    if (phase.pan && camera) {
                        auto pan = camera->MoveBackground(step % 2 == 0 ? -3 : 3, 1.0f);
                    }
                    varmo::PlayerController* player = varmo::NodeParser::sceneData.player.Get();
                    if (phase.fade && player) {
                        player->SetEmotion(varmo::MonologueState::Monologue, step % 2 == 0
                                                                                 ? varmo::EmotionEnum::Smile
                                                                                 : varmo::EmotionEnum::Sad);
                    }
                }
                session.Frame();
            }
            session.ReportFrames(state, phase.name);
        }
        state.counters["rss_mb"] = ResidentMegabytes();
        state.counters["peak_rss_mb"] = PeakResidentMegabytes();
        if (session.ActiveScene() != "Story") {
            Stop("the chapter closed while it was read");
        }
    }
}
// Each node is a line on a wide background (the heaviest to pan), past the chapter's opening effects and the
// look set-up. Node and background ids of the demo books never change.
BENCHMARK(BM_OpenAndReadChapter)
    ->ArgNames({"chapter", "node", "background"})
    ->Args({0, 47, 1})
    ->Args({2, 50, 6})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
