/*
 * Starts the program twice on one data folder and checks that the second start finds the reader
 * the first one registered. Each start lives in its own block, so the first is torn down before
 * the second opens the same folder. Only the user id is carried between them in memory; the
 * changed crystal balance has to travel through the stored data.
 */
#include "tests/e2e/ProgramRun.h"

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

using e2e::DataFolder;
using e2e::ProgramRun;

// Gives the index of the first exact match. A missing line records a failure without stopping the
// test and yields the list's size, for example 8 for a list of eight, which is past every real
// position.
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
        // An empty id would turn the paths below into "users//data", so the test stops here.
        ASSERT_FALSE(userId.empty());

        EXPECT_TRUE(run.log.Contains("varmo - new user registrated"));
        EXPECT_TRUE(run.log.Contains("varmo - user id: " + userId));
        EXPECT_TRUE(run.log.Contains("varmo - first scene: Onboarding"));
        // The wait ends as soon as the choice is logged, so one more frame is run before asking
        // for the active scene.
        run.app.RunFrames(1);
        EXPECT_EQ(run.app.Scenes().ActiveSceneName(), "Onboarding");
        const nlohmann::json data = run.Stored("users/" + userId + "/data");
        // The empty default makes an absent key fail the comparison instead of throwing.
        EXPECT_EQ(data.value("exist", ""), "1");
        EXPECT_EQ(data.value("crystal", ""), "0");
        EXPECT_EQ(data.value("lamp", ""), "1");
        EXPECT_EQ(run.Stored("users/" + userId + "/achievements/SetupVarmo"), "1");

        const std::vector<std::string> steps = run.StepLines();
        // StepLines cuts off the timings, so these texts can be matched exactly. The analytics and
        // achievements steps are listed by their start alone, which leaves their finish free to
        // come at any point.
        const std::vector<std::string> chain{"starting: AuthenticationAsync",
                                             "finished: AuthenticationAsync",
                                             "starting: SetupDatabaseForAuthorizedUser",
                                             "finished: SetupDatabaseForAuthorizedUser",
                                             "starting: SetupAnalyticForUser",
                                             "starting: SetupAchievementsForUser",
                                             "starting: StartGame",
                                             "finished: StartGame"};
        // Compares neighbours, so eight entries make seven checks, and other steps may be logged
        // in between.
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
        // The log belongs to this run, so the registration of the first start does not count here.
        EXPECT_FALSE(run.log.Contains("varmo - new user registrated"));
        std::optional<std::string> crystal;
        run.Manager().GetDatabaseEntry("crystal", crystal);
        // The first start registered "0", so "7" shows that the stored value was kept and not
        // reset. If the lookup leaves the optional empty, it compares unequal and the check fails.
        EXPECT_EQ(crystal, "7");
        EXPECT_EQ(run.Stored("users/" + userId + "/data/exist"), "1");
    }
}

} // namespace
} // namespace varmo
