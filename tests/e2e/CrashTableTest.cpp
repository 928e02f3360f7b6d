#include "platform/storage/DurableWriteProbe.h"
#include "tests/e2e/ProgramRun.h"

#include <atomic>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varmo {
namespace {

using e2e::DataFolder;
using e2e::ProgramRun;

constexpr int WelcomeCrystals = 10;
constexpr int WelcomeLamps = 1;
constexpr int ChapterPrice = 5;
// The exit status of a child whose reader finished before the write it was to be killed at.
constexpr int FinishedEarly = 3;
// Rows of the table: more than the road's durable writes, which a test below holds to.
constexpr int TableRows = 32;

// The stores of the reader's record and account; the settings store holds only device-local state.
bool IsRecordStore(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name == "database.sqlite" || name == "accounts.sqlite" || name == "credentials.json";
}

std::string SetupVarmoState(ProgramRun& run) {
    const nlohmann::json state =
        run.Stored("users/" + run.Manager().GetUserMetadata().Id + "/achievements/SetupVarmo");
    return state.is_string() ? state.get<std::string>() : state.dump();
}

// The reader's road from wherever the record stands: the first start, the welcome gift while it is not
// claimed, and one paid answer of a chapter while the crystals are still the gift's.
bool ReadOn(ProgramRun& run) {
    if (!run.RunUntilFirstSceneChosen()) {
        return false;
    }
    if (SetupVarmoState(run) != "2") {
        // The greeting, the teaser's lines, and the answer that opens its book, which pays the gift.
        if (!run.RunUntilScene("Onboarding") || !run.Tap("Onboarding/GreetingsPanel/Card/ClaimButton")) {
            return false;
        }
        for (int line = 0; line < 5; ++line) {
            if (!run.Tap("Onboarding/NakedPanel/TapArea")) {
                return false;
            }
        }
        if (!run.Tap("Onboarding/NakedPanel/Answer2Frame") ||
            !run.RunUntil([&] { return SetupVarmoState(run) == "2" && run.Entry("lamp") == "2"; })) {
            return false;
        }
    }
    if (run.Entry("crystal") == std::to_string(WelcomeCrystals)) {
        const engine::Task<bool> payment =
            run.Manager().TryMinusDatabaseEntryValuteAsync("crystal", ChapterPrice);
        if (!run.RunUntil([&] { return payment.IsCompleted(); }) || !payment.Result()) {
            return false;
        }
    }
    run.app.RunFrames(5);
    return true;
}

// Counts the durable writes of the record's stores from now on; the watcher runs on the stores' threads.
std::atomic<int> recordWrites{0};

void WatchRecordWrites(int killAt) {
    platform::DurableWriteProbe::SetWatcher([killAt](const std::filesystem::path& file) {
        if (IsRecordStore(file) && ++recordWrites == killAt) {
            kill(getpid(), SIGKILL);
        }
    });
}

// Runs the reader's road and ends the process with SIGKILL right after its killAt-th durable write.
[[noreturn]] void ReadUntilKilled(const std::filesystem::path& folder, int killAt) {
    WatchRecordWrites(killAt);
    {
        ProgramRun run(folder);
        ReadOn(run);
    }
    _exit(FinishedEarly);
}

// Every write of the road has its row: the road ends before the table does.
TEST(CrashTableSizeTest, TheTableHasARowForEveryDurableWriteOfTheRoad) {
    DataFolder folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WatchRecordWrites(0);
        bool finished = false;
        {
            ProgramRun run(folder.Path());
            finished = ReadOn(run);
        }
        _exit(finished && recordWrites < TableRows ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the road did not finish, or makes as many durable writes as the table has rows";
}

class CrashTableTest : public ::testing::TestWithParam<int> {};

// Killed right after each durable write of a first start, the welcome gift and a chapter's payment in turn,
// the next start comes up with the record consistent (no claimed gift without its amounts, no committed write
// lost), and reading on from there ends where an uninterrupted reader ends.
TEST_P(CrashTableTest, TheNextStartComesUpConsistentAfterAKillAtEachDurableWrite) {
    const int killAt = GetParam();
    DataFolder folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ReadUntilKilled(folder.Path(), killAt);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == FinishedEarly) {
        GTEST_SKIP() << "the road makes fewer than " << killAt << " durable writes";
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended otherwise: " << status;

    ProgramRun run(folder.Path());
    ASSERT_TRUE(run.RunUntilFirstSceneChosen()) << "the next start did not come up";
    const std::string state = SetupVarmoState(run);
    const int crystal = std::stoi(run.Entry("crystal"));
    const int spent = std::stoi(run.Entry("spentCrystal"));
    const int lamp = std::stoi(run.Entry("lamp"));
    if (state == "2") {
        EXPECT_TRUE(crystal == WelcomeCrystals || crystal == WelcomeCrystals - ChapterPrice)
            << "the gift's claimed marker was committed without its crystals: " << crystal;
        EXPECT_EQ(lamp, 1 + WelcomeLamps) << "the gift's claimed marker was committed without its lamp";
    } else {
        EXPECT_EQ(crystal, 0) << "crystals without a claimed gift";
        EXPECT_EQ(lamp, 1) << "a lamp without a claimed gift";
        EXPECT_EQ(spent, 0);
    }

    ASSERT_TRUE(ReadOn(run)) << "the reader cannot read on from this start";
    EXPECT_EQ(SetupVarmoState(run), "2");
    EXPECT_EQ(std::stoi(run.Entry("crystal")), WelcomeCrystals - ChapterPrice);
    EXPECT_EQ(std::stoi(run.Entry("lamp")), 1 + WelcomeLamps);
}

INSTANTIATE_TEST_SUITE_P(Writes, CrashTableTest, ::testing::Range(1, TableRows + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "KilledAfterWrite" + std::to_string(info.param);
                         });

} // namespace
} // namespace varmo
