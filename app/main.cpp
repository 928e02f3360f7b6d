#include "ProgramOptions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/AllocatorPolicy.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/WindowBackend.h"
#include "game/scenes/PlatformServices.h"
#include "game/scenes/RegistrationScene.h"
#include "platform/storage/UserDataFolder.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// The window, or the headless frame when asked for or when no window can open.
std::unique_ptr<engine::RenderBackend> MakeBackend(bool& headless) {
    if (!headless) {
        try {
            return std::make_unique<engine::WindowBackend>();
        } catch (const std::runtime_error& error) {
            engine::Log::Warning(std::string("varmo - no window, running headless: ") + error.what());
            headless = true;
        }
    }
    return std::make_unique<engine::HeadlessBackend>();
}

// SDL_mixer on the speakers; headless runs (and machines without audio) stay silent.
std::unique_ptr<engine::AudioDevice> MakeAudio(bool headless) {
    if (!headless) {
        try {
            return std::make_unique<engine::MixerAudioDevice>();
        } catch (const std::runtime_error& error) {
            engine::Log::Warning(std::string("varmo - no audio output: ") + error.what());
        }
    }
    return std::make_unique<engine::SilentAudioDevice>();
}

// Frames at the target rate, in real time, while the condition holds and nobody quit.
template <class Condition> void RunWhile(engine::Application& application, Condition condition) {
    auto frame = std::chrono::duration<double>(1.0 / application.TargetFrameRate());
    while (!application.QuitRequested() && condition()) {
        auto start = std::chrono::steady_clock::now();
        application.RunFrames(1);
        std::this_thread::sleep_until(start + frame);
    }
}

// The stores of the reader (--data-dir, else the XDG data folder) and the content (--content-dir, else the
// source tree's); a deep link given on the command line goes to the attribution service.
std::unique_ptr<varmo::PlatformServices> MakePlatformServices(const ProgramOptions& options) {
    const std::optional<std::filesystem::path> dataOverride =
        options.dataDirectory.empty() ? std::nullopt
                                      : std::optional<std::filesystem::path>(options.dataDirectory);
    const std::filesystem::path contentFolder = options.contentDirectory.empty()
                                                    ? std::filesystem::path(VARMO_CONTENT_DIR)
                                                    : std::filesystem::path(options.contentDirectory);
    auto services = std::make_unique<varmo::PlatformServices>(platform::UserDataFolder::Locate(dataOverride),
                                                              contentFolder);
    if (!options.deepLink.empty()) {
        services->Attribution().OpenDeepLink(options.deepLink);
    }
    return services;
}

} // namespace

int main(int argc, char** argv) {
    engine::ApplyAllocatorPolicy();
    ProgramOptions options;
    try {
        options = ProgramOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "varmo: %s\n%s", error.what(), ProgramOptions::Usage());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(ProgramOptions::Usage(), stdout);
        return 0;
    }

    bool headless = options.headless;
    std::unique_ptr<engine::RenderBackend> backend = MakeBackend(headless);
    engine::RenderBackend& screen = *backend;
    engine::ApplicationSettings settings;
    settings.backend = std::move(backend);
    // Real time in both modes: signing in and the stores work on real threads, so a headless run must give
    // them real time too (the tests step a manual clock instead).
    settings.clock = std::make_unique<engine::SystemClock>();
    engine::Application application(std::move(settings));
    std::unique_ptr<engine::AudioDevice> audio = MakeAudio(headless);
    engine::AudioDevice::SetCurrent(audio.get());

    std::unique_ptr<varmo::PlatformServices> services;
    try {
        services = MakePlatformServices(options);
        varmo::RegistrationScene::Register(application.Scenes(), services->ForRegistration());
        varmo::RegisterGameScenes(application.Scenes(), services->ForScenes());
        varmo::SpriteLibrary::Publish(&services->ForScenes().sprites);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("varmo - cannot start: ") + error.what());
        return 1;
    }
    application.Scenes().Load(std::string(varmo::RegistrationScene::Name));

    int status = 0;
    if (!options.screenshotFile.empty()) {
        RunWhile(application, [&] { return application.UnscaledTime() < options.screenshotAfterSeconds; });
        try {
            screen.SaveScreenshot(options.screenshotFile);
            engine::Log::Info("varmo - saved " + options.screenshotFile);
        } catch (const std::runtime_error& error) {
            engine::Log::Error(std::string("varmo - ") + error.what());
            status = 1;
        }
        application.NotifyQuit();
    } else if (headless) {
        const std::int64_t frames = options.frames.value_or(1);
        RunWhile(application, [&] { return application.FrameCount() < frames; });
        application.NotifyQuit();
    } else {
        application.Run();
    }
    engine::Log::Info("varmo - ran " + std::to_string(application.FrameCount()) + " frames");
    // The scenes save through the services (the chapter's play time), so they go first.
    application.DestroyAllObjects();
    return status;
}
