#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/HeadlessBackend.h"
#include "game/backend/NetworkManager.h"
#include "game/backend/services/DbService.h"
#include "game/extensions/TranslationContext.h"
#include "game/scenes/PlatformServices.h"
#include "game/scenes/RegistrationScene.h"
#include "platform/database/DatabaseReference.h"
#include "platform/database/RealtimeDatabase.h"
#include "platform/device/SecureRandom.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace varmo {
namespace {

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

engine::ApplicationSettings Headless() {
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
        app.Scenes().Load(std::string(RegistrationScene::Name));
    }
    ~ProgramRun() {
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

std::ptrdiff_t Position(const std::vector<std::string>& lines, const std::string& line) {
    const auto found = std::find(lines.begin(), lines.end(), line);
    EXPECT_NE(found, lines.end()) << "missing: " << line;
    return found - lines.begin();
}

TEST(StartupTest, AFreshInstallRegistersTheReaderAndARestartSignsTheSameReaderInAgain) {
    DataFolder folder;
    std::string userId;
    {
        ProgramRun run(folder.Path());
        ASSERT_TRUE(run.RunUntilFirstSceneChosen());
        userId = run.Manager().GetUserMetadata().Id;
        ASSERT_FALSE(userId.empty());

        EXPECT_TRUE(run.log.Contains("varmo - new user registrated"));
        EXPECT_TRUE(run.log.Contains("varmo - user id: " + userId));
        EXPECT_TRUE(run.log.Contains(engine::LogLevel::Warning,
                                     "varmo - first scene: Onboarding is not built yet; the program stays on "
                                     "Registration"));
        EXPECT_EQ(run.app.Scenes().ActiveSceneName(), "Registration");
        const nlohmann::json data = run.Stored("users/" + userId + "/data");
        EXPECT_EQ(data.value("exist", ""), "1");
        EXPECT_EQ(data.value("crystal", ""), "0");
        EXPECT_EQ(data.value("lamp", ""), "1");
        EXPECT_EQ(run.Stored("users/" + userId + "/achievements/SetupVarmo"), "1");

        const std::vector<std::string> steps = run.StepLines();
        const std::vector<std::string> chain{"starting: AuthenticationAsync",
                                             "finished: AuthenticationAsync",
                                             "starting: SetupDatabaseForAuthorizedUser",
                                             "finished: SetupDatabaseForAuthorizedUser",
                                             "starting: SetupAnalyticForUser",
                                             "starting: SetupAchievementsForUser",
                                             "starting: StartGame",
                                             "finished: StartGame"};
        for (std::size_t index = 1; index < chain.size(); ++index) {
            EXPECT_LT(Position(steps, "varmo - " + chain[index - 1]),
                      Position(steps, "varmo - " + chain[index]))
                << chain[index];
        }
        // The server's value of a returning reader must come back on the next start.
        run.Store("users/" + userId + "/data/crystal", "7");
    }
    {
        ProgramRun run(folder.Path());
        ASSERT_TRUE(run.RunUntilFirstSceneChosen());
        EXPECT_EQ(run.Manager().GetUserMetadata().Id, userId);
        EXPECT_TRUE(run.log.Contains("varmo - authorized silently in DeviceId"));
        EXPECT_FALSE(run.log.Contains("varmo - new user registrated"));
        std::optional<std::string> crystal;
        run.Manager().GetDatabaseEntry("crystal", crystal);
        EXPECT_EQ(crystal, "7");
        EXPECT_EQ(run.Stored("users/" + userId + "/data/exist"), "1");
    }
}

} // namespace
} // namespace varmo
