#pragma once

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/HeadlessBackend.h"
#include "game/backend/NetworkManager.h"
#include "game/backend/services/DbService.h"
#include "game/extensions/TranslationContext.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PlatformServices.h"
#include "game/scenes/RegistrationScene.h"
#include "platform/database/DatabaseReference.h"
#include "platform/database/RealtimeDatabase.h"
#include "platform/device/SecureRandom.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace varmo::e2e {

// A fresh data folder, as on a new install; removed with everything in it when the test ends.
class DataFolder {
public:
    DataFolder()
        : _path(std::filesystem::temp_directory_path() /
                ("varmo-e2e-" + platform::SecureRandom::HexToken(8))) {}
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

inline engine::ApplicationSettings Headless() {
    engine::ApplicationSettings settings;
    settings.backend = std::make_unique<engine::HeadlessBackend>();
    return settings;
}

// One start of the program as app/main.cpp makes it: the headless application on its manual clock, the
// platform services of the data folder with the demo content, and "Registration" loaded.
class ProgramRun {
public:
    explicit ProgramRun(const std::filesystem::path& dataFolder)
        : services(dataFolder, VARMO_TEST_CONTENT_DIR) {
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        RegistrationScene::Register(app.Scenes(), services.ForRegistration());
        RegisterGameScenes(app.Scenes(), services.ForScenes());
        app.Scenes().Load(std::string(RegistrationScene::Name));
    }
    ~ProgramRun() {
        // As the program does: the scenes save through the services, so they go first.
        app.DestroyAllObjects();
        NetworkManager::ResetNM();
        DbService::OnValuteChanged.Clear();
        TranslationContext::Reset();
    }

    // Runs frames, giving the accounts, database and content workers real time, until the start-up has
    // chosen its first scene; false when that takes longer than a minute.
    bool RunUntilFirstSceneChosen() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!log.Contains("varmo - user id: ")) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            app.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // Runs frames, giving the workers real time, until the predicate holds; false after the limit.
    template <class Predicate>
    bool RunUntil(Predicate predicate, std::chrono::steady_clock::duration limit = std::chrono::minutes(2)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!predicate()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            app.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // With VARMO_SCREENSHOT_DIR set, keeps what the reader sees now under that name.
    void KeepScreenshot(const std::string& name) {
        if (const char* folder = std::getenv("VARMO_SCREENSHOT_DIR")) {
            static_cast<engine::HeadlessBackend*>(app.GetBackend())
                ->SaveScreenshot((std::filesystem::path(folder) / name).string());
        }
    }

    // What the embedded database holds at the path, read as the signed-in reader.
    nlohmann::json Stored(const std::string& path) {
        const engine::Task<platform::DataSnapshot> read =
            services.Database().Root().Child(path).GetValueAsync();
        while (!read.IsCompleted()) {
            app.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return read.Result().Value();
    }

    void Store(const std::string& path, nlohmann::json value) {
        const engine::Task<> write = services.Database().Root().Child(path).SetValueAsync(std::move(value));
        while (!write.IsCompleted()) {
            app.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        write.Result();
    }

    NetworkManager& Manager() const { return *NetworkManager::NM(); }

    std::vector<std::string> StepLines() const {
        std::vector<std::string> steps;
        for (const std::string& line : log.Texts(engine::LogLevel::Info)) {
            if (line.starts_with("varmo - starting: ") || line.starts_with("varmo - finished: ")) {
                steps.push_back(line.substr(0, line.find(", Time: ")));
            }
        }
        return steps;
    }

    engine::Application app{Headless()};
    engine::LogCapture log;
    PlatformServices services;
};

} // namespace varmo::e2e
